/*
 * Keeps one PO catalog in memory and joins it to a translation dock, a findings section in the
 * problems panel and a submenu. Export and import replace the catalog and its path together, once
 * the file has been written or read; an edit changes the catalog in place and saves it to that
 * path. After each of these the lookup table is built again from the catalog. Changes in the
 * editor reach the views through a single-shot timer that ends in refresh, which draws the current
 * page and, unless the panel is hidden, checks the whole scenario.
 */
#include "ui/aids/translation_commands.h"

#include <QAction>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <filesystem>

#include "core/diagnostic_place.h"
#include "core/document/scenario.h"
#include "core/text/text.h"
#include "core/translation/po_file.h"
#include "core/translation/po_merge.h"
#include "core/translation/translated_scenario.h"
#include "core/translation/translation_check.h"
#include "player/engine_text_width.h"
#include "ui/aids/problems_panel.h"
#include "ui/aids/translation_findings_view.h"
#include "ui/aids/translation_view.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"
#include "ui/files/path_helpers.h"

namespace velmora {

namespace {

const QString Title = QStringLiteral(u"翻訳");
const QString Extension = QStringLiteral(".po");

QList<FileFilter> poFilter()
{
    return {{QStringLiteral(u"PO ファイル(*.po)"), QStringLiteral("*.po")},
            {QStringLiteral(u"全てのﾌｧｲﾙ(*.*)"), QStringLiteral("*.*")}};
}

std::filesystem::path pathOf(const QString& file)
{
    // Goes through UTF-16 so that Japanese file names do not depend on the system's narrow
    // encoding.
    return std::filesystem::path(file.toStdU16String());
}

QString countsNote(const translation::MergeCounts& c)
{
    return QStringLiteral(u"翻訳済み %1 件、要確認 %2 件、未翻訳 %3 件、廃止 %4 件")
        .arg(c.translated)
        .arg(c.fuzzy)
        .arg(c.untranslated)
        .arg(c.obsolete);
}

} // namespace

TranslationCommands::TranslationCommands(QMainWindow& window, Document& document, UiServices& services,
                                         QPlainTextEdit& editor, QMenu& toolsMenu, ProblemsPanel& panel,
                                         Runner runner)
    : QObject(&window), window_(window), document_(document), services_(services), editor_(editor), panel_(panel),
      runner_(std::move(runner))
{
    setObjectName(QStringLiteral("translationCommands"));
    view_ = new TranslationView(&window);
    window.addDockWidget(Qt::RightDockWidgetArea, view_);
    view_->hide();
    findings_ = new TranslationFindingsView(&panel);
    panel.addSection(findings_);

    auto* menu = toolsMenu.addMenu(QStringLiteral(u"翻訳(&T)"));
    menu->setObjectName(QStringLiteral("toolsTranslation"));
    menu->menuAction()->setObjectName(QStringLiteral("toolsTranslation"));
    auto* exportItem = menu->addAction(QStringLiteral(u"書き出し(&E)..."));
    exportItem->setObjectName(QStringLiteral("toolsTranslationExport"));
    auto* importItem = menu->addAction(QStringLiteral(u"読み込み(&I)..."));
    importItem->setObjectName(QStringLiteral("toolsTranslationImport"));
    menu->addSeparator();
    viewItem_ = menu->addAction(QStringLiteral(u"翻訳の表示(&V)"));
    viewItem_->setObjectName(QStringLiteral("toolsTranslationView"));
    viewItem_->setCheckable(true);
    connect(exportItem, &QAction::triggered, this, &TranslationCommands::exportStrings);
    connect(importItem, &QAction::triggered, this, &TranslationCommands::importFile);
    connect(viewItem_, &QAction::toggled, this, [this](bool on) {
        // Shown before refresh(), which leaves out the page of a loaded catalog while the view is
        // hidden.
        view_->setVisible(on);
        if (on) {
            refresh();
            view_->raise();
            view_->table()->setFocus(Qt::OtherFocusReason);
        }
    });
    // Closing the dock by its own button has to clear the check mark as well. isHidden() stays
    // false for a dock merely covered by another tab, so the item keeps its mark then.
    connect(view_, &QDockWidget::visibilityChanged, viewItem_, [this](bool) { viewItem_->setChecked(!view_->isHidden()); });
    connect(view_, &TranslationView::edited, this, &TranslationCommands::edit);
    connect(view_, &TranslationView::leaveRequested, this, [this] {
        window_.activateWindow();
        editor_.setFocus(Qt::OtherFocusReason);
    });
    connect(findings_, &TranslationFindingsView::goToRequested, this, [this](int page, int line) {
        runner_([&] { document_.showPageLine(page, line); });
        editor_.setFocus(Qt::OtherFocusReason);
    });
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    // Each start() begins the wait again, so a burst of typing gives one refresh: keys at 0, 100
    // and 200 ms lead to one at about 500 ms.
    timer_->setInterval(300);
    connect(timer_, &QTimer::timeout, this, &TranslationCommands::refresh);
    connect(&editor_, &QPlainTextEdit::textChanged, this, &TranslationCommands::scheduleRefresh);
    // refresh() does not check while the panel is hidden, so the findings may be out of date when
    // it comes back into view.
    connect(&panel_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            scheduleRefresh();
    });
}

TranslationCommands::~TranslationCommands() = default;

// The catalog's own path comes first, then one beside the scenario. completeBaseName drops only
// the last suffix: story.v2.ssf proposes story.v2.po in the same folder.
QString TranslationCommands::proposedPath() const
{
    if (!path_.isEmpty())
        return path_;
    const QString scenario = toQString(document_.scenario().currentFilePath);
    if (scenario.isEmpty())
        return workingDirectory() + QStringLiteral("/translation.po");
    const QFileInfo info(scenario);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + Extension;
}

void TranslationCommands::exportStrings()
{
    QString path = services_.showSavePickerProposing(&window_, poFilter(), proposedPath());
    if (path.isEmpty())
        return;
    // Only a name without a suffix gets one: "story" becomes "story.po", while "story.txt" stays
    // as chosen.
    if (QFileInfo(path).suffix().isEmpty())
        path += Extension;
    exportTo(path);
}

bool TranslationCommands::exportTo(const QString& path)
{
    // The file there is updated in place; the catalog in hand stands for
    // its own file, with the edits made since it was read.
    std::optional<po::Catalog> old;
    // QFileInfo compares the files and not the spelling, so another way of writing the same path
    // still counts as the own file.
    const bool ownFile = catalog_ && !path_.isEmpty() && QFileInfo(path) == QFileInfo(path_);
    if (ownFile) {
        // A copy, because catalog_ must stay as it is if the save below fails.
        old = catalog_;
    } else {
        auto loaded = po::loadCatalogFile(pathOf(path));
        // A missing file is no error here: old stays empty and the merge starts a new catalog. A
        // file that exists but cannot be read stops the export, since saving would replace its
        // translations with a catalog made without them.
        if (!loaded.catalog && !loaded.missing) {
            services_.showMessage(&window_,
                                  toQString(describeDiagnostic(toU16(QFileInfo(path).fileName()), loaded.error)) +
                                      QStringLiteral(u"\n何も書き出していません。"),
                                  Title, true);
            return false;
        }
        old = std::move(loaded.catalog);
    }
    const QString scenario = toQString(document_.scenario().currentFilePath);
    const translation::MergeSettings settings{
        .project = toU16(scenario.isEmpty() ? QStringLiteral("untitled.ssf") : QFileInfo(scenario).fileName()),
        .language = {},
        .now = translation::headerDateNow(),
    };
    auto merged = translation::mergeCatalog(old, translation::scenarioStrings(document_.scenario().pageTexts), settings);
    if (const auto failure = po::saveCatalogFile(pathOf(path), merged); !failure.empty()) {
        services_.showMessage(&window_, toQString(failure), Title, true);
        return false;
    }
    // Reached only after a successful save; a failed export leaves both the catalog in hand and
    // its path unchanged.
    catalog_ = std::move(merged);
    path_ = path;
    catalogChanged();
    tell(QStringLiteral(u"%1 に書き出しました（%2）").arg(QFileInfo(path).fileName(), countsNote(translation::countMessages(*catalog_))));
    showView();
    return true;
}

void TranslationCommands::importFile()
{
    const QString scenario = toQString(document_.scenario().currentFilePath);
    const QString folder = !path_.isEmpty()       ? QFileInfo(path_).absolutePath()
                           : !scenario.isEmpty() ? QFileInfo(scenario).absolutePath()
                                                 : workingDirectory();
    const QString path = services_.showOpenPicker(&window_, poFilter(), folder);
    if (!path.isEmpty())
        importFrom(path);
}

bool TranslationCommands::importFrom(const QString& path)
{
    auto loaded = po::loadCatalogFile(pathOf(path));
    // Unlike in exportTo, a missing file is a failure here too. The catalog in hand is replaced
    // only after this test.
    if (!loaded.catalog) {
        services_.showMessage(&window_, toQString(describeDiagnostic(toU16(QFileInfo(path).fileName()), loaded.error)),
                              Title, true);
        return false;
    }
    catalog_ = std::move(loaded.catalog);
    path_ = path;
    catalogChanged();
    tell(QStringLiteral(u"%1 を読み込みました（%2）").arg(QFileInfo(path).fileName(), countsNote(translation::countMessages(*catalog_))));
    showView();
    return true;
}

void TranslationCommands::showView()
{
    // Redraws a view that is already open. A hidden one is drawn by the toggled handler that
    // setChecked sets off.
    refresh();
    if (view_->isHidden())
        viewItem_->setChecked(true);
}

void TranslationCommands::edit(translation::StringKind kind, const std::u16string& source, const std::u16string& text,
                               bool fuzzy)
{
    if (!catalog_)
        return;
    // Titles carry a context and other strings none, so a title and a line with the same words are
    // two separate messages.
    const std::optional<std::u16string> context =
        kind == translation::StringKind::Title ? std::optional<std::u16string>(translation::TitleContext) : std::nullopt;
    po::Entry* entry = nullptr;
    // Obsolete entries are passed over, so a string that is in use again gets an entry of its own
    // here.
    for (auto& e : catalog_->entries)
        if (!e.obsolete && e.id == source && e.context == context)
            entry = &e;
    if (!entry) {
        // A line written since the file was: its message, with its places.
        auto& added = catalog_->entries.emplace_back();
        added.context = context;
        added.id = source;
        // One string can stand in several places, and each adds a reference to the single new
        // entry.
        for (const auto& string : translation::scenarioStrings(document_.scenario().pageTexts))
            if (string.kind == kind && string.text == source)
                for (const auto place : string.places)
                    added.references.push_back(translation::referenceText(place));
        entry = &added;
    }
    entry->setTranslation(text);
    // An emptied translation is never marked fuzzy, whatever the caller passed.
    entry->setFuzzy(fuzzy && !text.empty());
    // The earlier wording is kept only as long as the entry is fuzzy; confirming or emptying the
    // translation drops it.
    if (!entry->fuzzy()) {
        entry->previousId.reset();
        entry->previousContext.reset();
    }
    // Shows what the entry holds now and not the arguments, as the fuzzy mark may have been
    // changed above.
    view_->showEdit(kind, source, std::u16string(entry->translation()), entry->fuzzy(),
                    entry->previousId ? &*entry->previousId : nullptr);
    catalogChanged();
    // Every edit is written at once. If that fails, save() reports it and the edit stays in
    // catalog_.
    save();
    // The findings follow; the view shows the edit already.
    if (!panel_.isHidden())
        timer_->start();
}

bool TranslationCommands::save()
{
    // An empty path or no catalog returns false without a message; a failed write shows one.
    if (path_.isEmpty() || !catalog_)
        return false;
    catalog_->setHeaderField(u"PO-Revision-Date", translation::headerDateNow());
    if (const auto failure = po::saveCatalogFile(pathOf(path_), *catalog_); !failure.empty()) {
        services_.showMessage(&window_, toQString(failure) + QStringLiteral(u"\n訳は画面に残っています。書き出し... で別の所に保存できます。"),
                              Title, true);
        return false;
    }
    return true;
}

void TranslationCommands::catalogChanged()
{
    // Without a catalog the table stays null. Call this after a change to catalog_ and before
    // refresh(), which hands table_ to the view.
    table_.reset();
    if (catalog_)
        table_ = std::make_unique<translation::TranslationTable>(*catalog_);
}

void TranslationCommands::scheduleRefresh()
{
    // With no catalog and the view hidden there is nothing to bring up to date, so typing does not
    // start the timer.
    if (catalog_ || !view_->isHidden())
        timer_->start();
}

void TranslationCommands::refresh()
{
    // A direct call does the work of a pending one, which is therefore dropped.
    timer_->stop();
    const auto& scenario = document_.scenario();
    const int page = scenario.currentPage;
    // The page number is the index itself and 0 counts as no page. With four entries in pageTexts,
    // pages 1 to 3 have text; 0 and 4 give an empty view.
    const std::u16string_view text = page > 0 && static_cast<std::size_t>(page) < scenario.pageTexts.size()
                                         ? std::u16string_view(scenario.pageTexts[static_cast<std::size_t>(page)])
                                         : std::u16string_view();
    const QString name = path_.isEmpty() ? QString() : QFileInfo(path_).fileName();
    if (!catalog_) {
        // Without a catalog the page is still shown, with no table, and earlier findings are
        // cleared.
        view_->showPage(page, text, nullptr, name);
        findings_->showFindings({}, QString());
        return;
    }
    if (!view_->isHidden()) {
        // Made again when the editor changed; never under a cell being typed in.
        if (view_->editing()) {
            // Tries again after each interval until the cell is closed. The findings wait as well,
            // because the check comes after this return.
            timer_->start();
            return;
        }
        view_->showPage(page, text, table_.get(), name);
    }
    // The whole scenario is checked only while the findings are in view.
    if (panel_.isHidden())
        return;
    // Widths are measured with the player's own function, using the face, size and style the check
    // reports as in force for the line.
    findings_->showFindings(
        translation::checkTranslation(scenario.pageTexts, *catalog_,
                                      [](std::u16string_view line, const translation::FontInForce& font) {
                                          return player::engineTextWidth(line, font.face, font.size, font.style);
                                      }),
        name);
}

void TranslationCommands::tell(const QString& note)
{
    // The note disappears after 8 seconds.
    if (auto* bar = window_.statusBar())
        bar->showMessage(note, 8000);
}

} // namespace velmora
