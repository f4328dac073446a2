/*
 * Runs a route search on a copy of the scenario and keeps its result in step with later edits.
 * run() starts the worker thread; progress and completion come back as queued calls, so the
 * widgets are touched on the GUI thread alone. done() joins the worker before it reads report_,
 * then fills the findings view and the margin marks. From then on followDocument() judges the
 * findings and showMarks() the marks, both by comparing the document with searched_, the texts the
 * search was given.
 */
#include "ui/aids/route_search_command.h"

#include <QMenu>
#include <QMetaObject>
#include <QProgressDialog>

#include "core/document/scenario.h"
#include "core/text/page_line_reader.h"
#include "core/grammar/command_markup.h"
#include "core/text/page_line_reader.h"
#include "player/key_names.h"
#include "ui/app/dialog_frame.h"
#include "ui/aids/problems_panel.h"
#include "ui/editor/document_mirror.h"
#include "ui/editor/editor_widget.h"
#include "ui/aids/route_findings_view.h"
#include "ui/app/main_window.h"
#include "ui/app/ui_services.h"
#include "ui/aids/tools_menu.h"
#include "play/play_script.h"

namespace velmora {

namespace {

const QString Title = QStringLiteral(u"すべての道を調べる");

// What the findings about a page depend on: its command lines as written and
// which of its lines are text and which are empty, not the words of the text.
bool sameForTheSearch(std::u16string_view a, std::u16string_view b)
{
    // Command lines compare by their full text, empty lines as empty, and all other lines as the
    // same "\n". So changing "abc" to "abd" leaves the line the same, while emptying it does not.
    auto shape = [](std::u16string_view line) {
        return markup::isCommandLine(line) ? line : line.empty() ? std::u16string_view() : std::u16string_view(u"\n");
    };
    PageLineReader linesA(a), linesB(b);
    for (std::u16string_view la, lb;;) {
        // Both readers advance before the test, so a line gained or lost at the end is noticed: 3
        // lines against 4 differ in the fourth round.
        bool moreA = linesA.next(la), moreB = linesB.next(lb);
        if (moreA != moreB)
            return false;
        if (!moreA)
            return true;
        if (shape(la) != shape(lb))
            return false;
    }
}

} // namespace

RouteSearchCommand::RouteSearchCommand(MainWindow& window, Document& document, UiServices& services,
                                       ProblemsPanel& panel, EditorWidget& editor, Runner runner)
    : QObject(&window), window_(window), document_(document), services_(services), panel_(panel), editor_(editor),
      runner_(std::move(runner))
{
    setObjectName(QStringLiteral("routeSearch"));
    view_ = new RouteFindingsView(&panel);
    panel.addSection(view_);
    QMenu* menu = window.tools().menu();
    menu->addSeparator()->setObjectName(QStringLiteral("toolsRoutesBar"));
    QAction* item = menu->addAction(QStringLiteral(u"すべての道を調べる(&V)..."));
    item->setObjectName(QStringLiteral("toolsExploreRoutes"));
    connect(item, &QAction::triggered, this, &RouteSearchCommand::run);
    connect(view_, &RouteFindingsView::goToRequested, this, [this](int page, int line) {
        runner_([&] { document_.showPageLine(page, line); });
    });
    connect(view_, &RouteFindingsView::playRequested, this, &RouteSearchCommand::play);
    connect(&editor, &QPlainTextEdit::textChanged, this, &RouteSearchCommand::showMarks);
    connect(&window.mirror(), &DocumentMirror::actionEnded, this, &RouteSearchCommand::followDocument);
}

RouteSearchCommand::~RouteSearchCommand()
{
    // The worker writes report_ and reads cancel_ through a pointer, so it must end before the
    // members go. Destroying a joinable std::thread would also terminate the program.
    cancel_ = true;
    if (worker_.joinable())
        worker_.join();
}

void RouteSearchCommand::run()
{
    // A worker that has ended but is not yet joined by done() still counts as running.
    if (running())
        return;
    const auto texts = document_.scenario().pageTexts;
    PlayScript script = buildPlayScript(texts);
    if (!script.generation.ok) {
        services_.showMessage(&window_, QStringLiteral(u"スクリプトを作れないので、道を調べられません。"), Title, true);
        return;
    }
    // An earlier cancel leaves this set, and so can closing a QProgressDialog, which emits
    // canceled.
    cancel_ = false;
    player::RouteBudget budget = budget_;
    budget.cancel = &cancel_;
    if (gameFolder_)
        budget.gameFolder = std::filesystem::path(gameFolder_().toStdU16String());
    // Told on the worker thread; shown on this one.
    budget.progress = [this](const player::RouteProgress& p) {
        QMetaObject::invokeMethod(this, [this, p] { showProgress(p); }, Qt::QueuedConnection);
    };
    progress_ = new QProgressDialog(QStringLiteral(u"道を調べています…"), QStringLiteral(u"取り消す"), 0,
                                    static_cast<int>(std::min<std::size_t>(budget.states, 1u << 30)), &window_);
    useDialogFrame(progress_);
    progress_->setObjectName(QStringLiteral("routeProgress"));
    progress_->setWindowTitle(Title);
    progress_->setAccessibleName(QStringLiteral(u"道の調査の進み具合"));
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(0);
    // Reaching the maximum must not close the dialog: done() does that.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    connect(progress_, &QProgressDialog::canceled, this, &RouteSearchCommand::cancel);
    progress_->show();
    searched_ = texts;
    searchedScenario_ = document_.scenariosBegun();
    followedStamp_ = document_.changeStamp();
    // The lambda owns its copies of script, texts and budget, so the pointers to the lines and
    // texts stay valid until exploreRoutes returns.
    worker_ = std::thread([this, script, texts, budget] {
        report_ = player::exploreRoutes(script.program, script.lines.get(), budget, &texts);
        QMetaObject::invokeMethod(this, [this] { done(); }, Qt::QueuedConnection);
    });
}

void RouteSearchCommand::cancel() { cancel_ = true; }

void RouteSearchCommand::showProgress(const player::RouteProgress& p)
{
    if (!progress_ || !running())
        return;
    progress_->setValue(static_cast<int>(std::min<std::size_t>(p.states, static_cast<std::size_t>(progress_->maximum()))));
    progress_->setLabelText(QStringLiteral(u"道を調べています… 調べた状態 %1、キー %2 個まで（%3 秒）")
                                .arg(p.states)
                                .arg(p.depth)
                                .arg(static_cast<int>(p.seconds)));
}

void RouteSearchCommand::done()
{
    // Joining comes first: it ends running(), without which followDocument() below would return
    // early, and it makes report_ readable on this thread.
    if (worker_.joinable())
        worker_.join();
    if (progress_) {
        progress_->close();
        progress_->deleteLater();
    }
    if (searchedScenario_ != document_.scenariosBegun()) {
        // Another scenario was begun meanwhile: this report is not about it.
        forget();
        emit finished();
        return;
    }
    view_->showReport(report_);
    unshown_.clear();
    // A search cut short proves no line unshown.
    if (report_.complete)
        for (const auto& line : report_.unshownLines)
            unshown_[line.page].insert(line.line);
    showMarks();
    emit pagesUnreached(report_.unreached);
    // followDocument() passed over the edits made while the search ran, so they are judged now
    // that the view holds the report.
    followDocument();
    panel_.show();
    panel_.raise();
    emit finished();
}

void RouteSearchCommand::forget()
{
    view_->clear();
    unshown_.clear();
    searched_.clear();
    showMarks();
    emit pagesUnreached({});
}

void RouteSearchCommand::followDocument()
{
    if (!view_->holdsReport() || running())
        return;
    if (searchedScenario_ != document_.scenariosBegun()) {
        forget();
        return;
    }
    // Stale findings stay stale here, even if an undo restores the searched text.
    if (view_->stale())
        return;
    const auto& texts = document_.scenario().pageTexts;
    bool stale = texts.size() != searched_.size();
    for (int page : document_.pagesChangedSince(followedStamp_)) {
        if (stale)
            break;
        const auto p = static_cast<std::size_t>(page);
        // Compared with the searched text, not with the previous one, so a series of edits is
        // judged by its total effect.
        stale = p >= texts.size() || p >= searched_.size() || !sameForTheSearch(texts[p], searched_[p]);
    }
    followedStamp_ = document_.changeStamp();
    view_->setStale(stale);
}

void RouteSearchCommand::showMarks()
{
    // Runs at each text change, so it leaves early when there is nothing to mark or to remove.
    if (unshown_.empty() && editor_.lineMarks().empty())
        return;
    const auto& s = document_.scenario();
    // The order matters because the last test indexes both vectors: equal sizes and a page in
    // range make that valid.
    const bool edited = s.pageTexts.size() != searched_.size() || s.currentPage < 1 ||
                        static_cast<std::size_t>(s.currentPage) >= s.pageTexts.size() ||
                        s.pageTexts[s.currentPage] != searched_[s.currentPage];
    // Drops the marks of every page, not just this one. Undoing the edit does not bring them back,
    // as only done() fills unshown_.
    if (edited)
        unshown_.clear();
    auto it = unshown_.find(s.currentPage);
    editor_.setLineMarks(it == unshown_.end() ? std::set<int>{} : it->second,
                         QStringLiteral(u"どの道でもこの行は表示されません（すべての道を調べる）"));
}

void RouteSearchCommand::play(int page, const player::KeySequence& keys)
{
    std::vector<int> codes;
    // Words that do not parse, or are not of kind Key, are left out, so codes can be shorter than
    // keys.
    for (const auto& word : keys)
        if (auto key = player::parseKeyWord(word); key && key->kind == player::KeyWord::Kind::Key)
            codes.push_back(key->code);
    if (player_)
        player_(page, codes);
}

} // namespace velmora
