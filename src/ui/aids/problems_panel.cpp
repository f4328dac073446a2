#include "ui/aids/problems_panel.h"

#include <QHeaderView>
#include <algorithm>
#include <cstdint>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <iterator>

#include "core/document/scenario.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"

namespace velmora {

namespace {

constexpr int DefaultPause = 400;   // ms after the last change

QString severityWord(Severity severity)
{
    switch (severity) {
    case Severity::Error: return QStringLiteral(u"エラー");
    case Severity::Warning: return QStringLiteral(u"警告");
    case Severity::Note: return QStringLiteral(u"情報");
    }
    return {};
}

// Enter on the list goes to the row, as a double-click does.
class ProblemList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    std::function<void()> onEnter;
    std::function<void()> onEscape;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onEnter) {
            onEnter();
            return;
        }
        if (event->key() == Qt::Key_Escape && onEscape) {
            onEscape();
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }
};

} // namespace

// A row of the list. It keeps the finding's place and takes its message
// from the panel when the view asks for it, so a list of many thousand rows
// holds no text of its own. While the panel is hidden a row may lag behind
// its page's findings; its page is marked, and its rows are brought up to
// date before they are shown.
class ProblemsPanel::Row : public QTreeWidgetItem {
public:
    explicit Row(const ProblemsPanel& panel) : panel_(panel) {}

    // Shows finding offset of page's group; a row that shows it already is
    // left as it is, so the list redraws nothing for it.
    void show(const Finding& f, int offset)
    {
        const Diagnostic& d = f.diagnostic;
        const std::size_t message = std::hash<std::u16string>{}(d.message);
        offset_ = offset;
        if (shown_ && severity_ == d.severity && page_ == d.page && line_ == d.line && column_ == d.column &&
            message_ == message)
            return;
        shown_ = true;
        severity_ = d.severity;
        page_ = d.page;
        line_ = d.line;
        column_ = d.column;
        message_ = message;
        emitDataChanged();
    }

    QVariant data(int column, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            switch (column) {
            case 0: return severityWord(severity_);
            case 1: return QString::number(page_);
            case 2: return line_ > 0 ? QString::number(line_) : QString();
            case 3: return column_ > 0 ? QString::number(column_) : QString();
            case 4: return panel_.rowMessage(static_cast<std::size_t>(std::max(page_, 0)), offset_);
            default: break;
            }
        }
        if (role == Qt::ToolTipRole && column == 4)
            return panel_.rowMessage(static_cast<std::size_t>(std::max(page_, 0)), offset_);
        return QTreeWidgetItem::data(column, role);
    }

private:
    const ProblemsPanel& panel_;
    bool shown_ = false;
    Severity severity_ = Severity::Note;
    int page_ = 0;
    int line_ = 0;
    int column_ = 0;
    int offset_ = 0;               // in the page's group
    std::size_t message_ = 0;      // a hash of the message shown
};

ProblemsPanel::ProblemsPanel(Document& document, QWidget* parent)
    : QDockWidget(QStringLiteral(u"問題"), parent), document_(document)
{
    setObjectName(QStringLiteral("problemsPanel"));
    setAccessibleName(QStringLiteral(u"問題の一覧"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    summary_ = new QLabel(body);
    summary_->setAccessibleName(QStringLiteral(u"問題の数"));
    auto* list = new ProblemList(body);
    list->onEnter = [this] { goToItem(); };
    list->onEscape = [this] { emit leaveRequested(); };
    list_ = list;
    list_->setObjectName(QStringLiteral("problemList"));
    list_->setAccessibleName(QStringLiteral(u"問題"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setHeaderLabels({QStringLiteral(u"重大度"), QStringLiteral(u"ページ"), QStringLiteral(u"行"),
                            QStringLiteral(u"列"), QStringLiteral(u"内容")});
    list_->header()->setStretchLastSection(true);
    for (int column = 0; column < 4; ++column)
        list_->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // The message column is cut at the dock's width; the whole message of
    // the current row is shown below the list.
    message_ = new QLabel(body);
    message_->setObjectName(QStringLiteral("problemMessage"));
    message_->setAccessibleName(QStringLiteral(u"問題の内容"));
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    layout->addWidget(summary_);
    layout->addWidget(list_, 1);
    layout->addWidget(message_);
    setWidget(body);
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        message_->setText(item ? item->toolTip(4) : QString());
    });

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(DefaultPause);
    connect(timer_, &QTimer::timeout, this, &ProblemsPanel::checkNow);
    connect(list_, &QTreeWidget::itemActivated, this, [this] { goToItem(); });
}

ProblemsPanel::~ProblemsPanel() = default;

void ProblemsPanel::addSection(QWidget* section)
{
    section->setParent(widget());
    widget()->layout()->addWidget(section);
}

void ProblemsPanel::setPause(int milliseconds) { timer_->setInterval(milliseconds); }

void ProblemsPanel::scheduleCheck() { timer_->start(); }

void ProblemsPanel::checkNow()
{
    timer_->stop();
    // Pictures and sounds are looked for beside the scenario file, as the game does.
    const auto& file = document_.scenario().currentFilePath;
    const std::filesystem::path folder = file.empty() ? std::filesystem::path() : std::filesystem::path(file).parent_path();
    const bool moved = checker_.setGameFolder(folder);
    if (moved)
        acrossStale_ = true;
    std::vector<int> changed;
    const bool any = syncChecker(changed) || moved;
    // Nothing changed: keep the list (and send nothing, so the colouring that
    // listens is not redone).
    if (!any && checked_)
        return;
    checked_ = true;
    regroup(changed);
    // The whole list is made again only when asked for; until then it
    // takes no room.
    flatStale_ = true;
    Findings().swap(flat_);
    messagePage_ = SIZE_MAX;
    if (rowsFollow())
        showRows();
    showSummary();
    emit findingsChanged();
}

// Brings the checker up to the document. After a change of the page count or
// order every page is compared (by hash); otherwise only the pages whose
// stamps are newer than the last check are checked again. True when anything
// was; changedPages lists the pages, all of them after a full comparison.
bool ProblemsPanel::syncChecker(std::vector<int>& changedPages)
{
    const Scenario& scenario = document_.scenario();
    const bool structure = !checked_ || document_.structureStamp() > seenStamp_;
    bool any = false;
    if (structure) {
        any = checker_.sync(scenario.pageTexts, document_.pageList()) || !checked_ ||
              tallies_.size() != static_cast<std::size_t>(scenario.pageCount) + 1;
        for (int page = 1; any && page <= scenario.pageCount; ++page)
            changedPages.push_back(page);
        acrossStale_ = acrossStale_ || any;
    } else {
        for (int page : document_.pagesChangedSince(seenStamp_)) {
            if (page > scenario.pageCount)
                continue;
            // Typing within a line leaves the page's jumps as they were: the
            // checks across pages need not run again for it.
            if (checker_.updatePage(page, scenario.pageTexts[static_cast<std::size_t>(page)]))
                acrossStale_ = true;
            checker_.updateEntry(page, document_.pageList()[static_cast<std::size_t>(page) - 1]);
            changedPages.push_back(page);
            any = true;
        }
    }
    seenStamp_ = document_.changeStamp();
    return any;
}

// Takes in the groups of the pages given and of every page whose findings
// across pages changed.
void ProblemsPanel::regroup(const std::vector<int>& pages)
{
    const auto count = static_cast<std::size_t>(checker_.pageCount());
    for (std::size_t page = count + 1; page < tallies_.size(); ++page) {
        setTally(page, {});
        markRows(page);
    }
    tallies_.resize(count + 1);
    groupRows_.resize(count + 1);
    std::vector<std::size_t> redo(pages.begin(), pages.end());
    // The checks across pages run again only when a page's jumps, saves,
    // loads or files changed; the checker tells which pages' part of them
    // changed.
    if (acrossStale_) {
        for (int page : checker_.refreshAcross())
            redo.push_back(static_cast<std::size_t>(page));
        acrossStale_ = false;
    }
    std::sort(redo.begin(), redo.end());
    redo.erase(std::unique(redo.begin(), redo.end()), redo.end());
    for (std::size_t page : redo) {
        setTally(page, pageGroup(page));
        markRows(page);
    }
}

QString ProblemsPanel::rowMessage(std::size_t page, int offset) const
{
    // The view asks row by row, and neighbouring rows mostly share a page.
    if (page != messagePage_) {
        messages_ = makeGroup(page);
        messagePage_ = page;
    }
    if (offset < 0 || static_cast<std::size_t>(offset) >= messages_.size())
        return {};
    return toQString(messages_[static_cast<std::size_t>(offset)].diagnostic.message);
}

Findings ProblemsPanel::pageGroup(std::size_t page) const
{
    ++groupsMade_;
    return makeGroup(page);
}

Findings ProblemsPanel::makeGroup(std::size_t page) const
{
    Findings group;
    checker_.appendPageFindings(static_cast<int>(page), group);
    const Findings& across = checker_.acrossOf(static_cast<int>(page));
    group.insert(group.end(), across.begin(), across.end());
    if (!across.empty())
        ScenarioChecker::orderPageFindings(group);
    return group;
}

void ProblemsPanel::setTally(std::size_t page, const Findings& group)
{
    GroupTally& tally = tallies_[page];
    for (int severity = 0; severity < 3; ++severity)
        counts_[severity] -= tally.bySeverity[severity];
    tally = GroupTally{};
    tally.size = static_cast<int>(group.size());
    for (const Finding& f : group)
        ++tally.bySeverity[static_cast<int>(f.diagnostic.severity)];
    for (int severity = 0; severity < 3; ++severity)
        counts_[severity] += tally.bySeverity[severity];
    groupRows_.set(page, tally.size);
}

void ProblemsPanel::markRows(std::size_t page)
{
    if (staleMark_.size() <= page)
        staleMark_.resize(std::max(page + 1, tallies_.size()), false);
    if (!staleMark_[page]) {
        staleMark_[page] = true;
        stalePages_.push_back(page);
    }
}

// Brings the rows of the pages marked since the last time up to their
// groups, from the first page on. An empty list is filled in one go.
void ProblemsPanel::showRows()
{
    if (stalePages_.empty())
        return;
    std::sort(stalePages_.begin(), stalePages_.end());
    shownRows_.resize(std::max({shownRows_.size(), tallies_.size(), stalePages_.back() + 1}));
    const bool fill = shownRows_.total() == 0;
    QList<QTreeWidgetItem*> appended;
    for (std::size_t page : stalePages_) {
        showPageRows(page, fill ? &appended : nullptr);
        staleMark_[page] = false;
    }
    stalePages_.clear();
    if (!appended.isEmpty())
        list_->addTopLevelItems(appended);
    // Pages that went away show no rows any more.
    shownRows_.resize(tallies_.size());
    staleMark_.resize(tallies_.size(), false);
}

void ProblemsPanel::showPageRows(std::size_t page, QList<QTreeWidgetItem*>* appended)
{
    const Findings wanted = page < tallies_.size() ? pageGroup(page) : Findings();
    const int shown = shownRows_.count(page);
    const int firstRow = shownRows_.before(page);
    const int common = std::min(static_cast<int>(wanted.size()), shown);
    for (int i = 0; i < common; ++i)
        static_cast<Row*>(list_->topLevelItem(firstRow + i))->show(wanted[static_cast<std::size_t>(i)], i);
    for (int i = shown; i > static_cast<int>(wanted.size()); --i)
        delete list_->takeTopLevelItem(firstRow + i - 1);
    QList<QTreeWidgetItem*> items;
    for (std::size_t i = static_cast<std::size_t>(common); i < wanted.size(); ++i) {
        auto* item = new Row(*this);
        item->show(wanted[i], static_cast<int>(i));
        items.push_back(item);
    }
    if (appended)
        appended->append(items);
    else if (!items.isEmpty())
        list_->insertTopLevelItems(firstRow + common, items);
    shownRows_.set(page, static_cast<int>(wanted.size()));
}

void ProblemsPanel::showSummary()
{
    summary_->setText(QStringLiteral(u"エラー %1件、警告 %2件、情報 %3件")
                          .arg(counts_[0]).arg(counts_[1]).arg(counts_[2]));
}

bool ProblemsPanel::rowsFollow() const
{
    // Shown, or never shown nor hidden by anyone (a panel read directly, as
    // tools and tests do): a panel someone hid waits until it is shown again.
    return isVisible() || !testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void ProblemsPanel::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    // Hidden, the list was left as it was: it catches up now.
    showRows();
}

const Findings& ProblemsPanel::findings() const
{
    if (flatStale_) {
        flat_.clear();
        for (std::size_t page = 0; page < tallies_.size(); ++page) {
            Findings group = pageGroup(page);
            flat_.insert(flat_.end(), std::make_move_iterator(group.begin()), std::make_move_iterator(group.end()));
        }
        flatStale_ = false;
    }
    return flat_;
}

std::vector<Diagnostic> ProblemsPanel::pageDiagnostics(int page) const
{
    std::vector<Diagnostic> out;
    if (page < 0 || static_cast<std::size_t>(page) >= tallies_.size())
        return out;
    for (auto& f : pageGroup(static_cast<std::size_t>(page)))
        if (f.diagnostic.line > 0)
            out.push_back(std::move(f.diagnostic));
    return out;
}

void ProblemsPanel::goToItem()
{
    const auto* item = list_->currentItem();
    if (!item)
        return;
    goTo(list_->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)));
    // The author went there to mend it: the keys go back to the editor.
    emit leaveRequested();
}

void ProblemsPanel::focusList()
{
    activateWindow();
    raise();
    list_->setFocus(Qt::ShortcutFocusReason);
    if (!list_->currentItem() && list_->topLevelItemCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(0));
}

void ProblemsPanel::goTo(int index)
{
    int offset = 0;
    const std::size_t page = groupRows_.slotOf(index, &offset);
    if (page >= groupRows_.size())
        return;
    const auto d = pageGroup(page)[static_cast<std::size_t>(offset)].diagnostic;
    const auto go = [this, d] {
        document_.showPageLine(d.page, d.line > 0 ? d.line : 1);
        if (d.line <= 0 || d.column <= 0)
            return;
        // showPageLine selected the line; narrow it to the finding's span.
        const auto lineStart = document_.selectionStart();
        const auto lineLength = document_.selectionLength();
        const auto begin = std::min<std::size_t>(static_cast<std::size_t>(d.column - 1), lineLength);
        const auto end = std::min<std::size_t>(static_cast<std::size_t>(std::max(d.endColumn - 1, d.column - 1)), lineLength);
        document_.setSelection(lineStart + begin, end - begin);
    };
    if (runner_)
        runner_(go);
    else
        go();
}

bool stopForScriptErrors(QWidget* owner, UiServices& services, ProblemsPanel& panel)
{
    panel.checkNow();
    int errors = 0;
    int first = -1;
    const auto& findings = panel.findings();
    for (std::size_t i = 0; i < findings.size(); ++i) {
        // A line too short to cut, a character the code page lacks and a
        // double quote are reported or offered for mending by the generation
        // itself; a page that does not exist reaches HSP unnoticed.
        const auto rule = findings[i].rule;
        if (rule != "page-target" && rule != "missing-page")
            continue;
        if (first < 0)
            first = static_cast<int>(i);
        ++errors;
    }
    if (errors == 0)
        return false;
    const auto& d = findings[static_cast<std::size_t>(first)].diagnostic;
    const QString text = QStringLiteral(u"このシナリオには、生成したスクリプトをHSPで動かすとエラーになる"
                                        u"移動先のエラーが%1件あります。\r\n"
                                        u"最初のエラー（%2ページ）: %3\r\n\r\n"
                                        u"このまま生成しますか？ キャンセルで最初のエラーへ移動します。")
                             .arg(errors)
                             .arg(d.page)
                             .arg(toQString(d.message));
    if (services.askOkCancel(owner, text, QStringLiteral(u"スクリプトの確認"), false))
        return false;
    panel.show();
    panel.goTo(first);
    return true;
}

} // namespace velmora
