/*
 * Builds one menu and joins its items to a problems dock, a line highlighter and a search dialog
 * that work on the same document. A text change in the editor schedules a new check in the panel;
 * when the findings change, those of the current page go to the highlighter. The menu item's check
 * mark and the dock's visibility drive each other, so either can change first. The constructor
 * connects the signals before it asks for the first check, so that its findings reach the
 * highlighter too.
 */
#include "ui/aids/tools_menu.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/document/scenario.h"
#include "ui/app/action_states.h"
#include "ui/editor/command_highlighter.h"
#include "ui/aids/problems_panel.h"
#include "ui/aids/search_dialog.h"
#include "ui/aids/reading_section.h"
#include "ui/aids/statistics_dialog.h"
#include "ui/app/qt_text.h"
#include "ui/files/path_helpers.h"

namespace velmora {

namespace {

// The items of this menu are not the designed ones named "mnu…"; they carry
// the usual shortcut keys.
QAction* addItem(QMenu* menu, const QString& caption, const QString& name, const QKeySequence& keys = {})
{
    auto* action = menu->addAction(caption);
    action->setObjectName(name);
    if (!keys.isEmpty())
        action->setShortcut(keys);
    return action;
}

} // namespace

ToolsMenu::ToolsMenu(QMainWindow& window, Document& document, QPlainTextEdit& editor, Runner runner)
    : QObject(&window), window_(window), document_(document), editor_(editor)
{
    panel_ = new ProblemsPanel(document, &window);
    // The dialog below gets the same runner, so it is passed on here and not moved.
    panel_->setRunner(runner);
    // Docked below the controls like the story map beside them (the window
    // grows by the room it takes), or floated by the author.
    window.addDockWidget(Qt::BottomDockWidgetArea, panel_);
    // Hidden before the toggled connection exists; this agrees with the menu item, which starts
    // unchecked.
    panel_->hide();
    highlighter_ = new CommandHighlighter(&editor);
    search_ = new SearchDialog(document, &window);
    search_->setRunner(runner);

    menu_ = new QMenu(QStringLiteral(u"ツール(&T)"), &window);
    menu_->setObjectName(QStringLiteral("mnutools"));
    menu_->menuAction()->setObjectName(QStringLiteral("mnutools"));
    auto* problems = addItem(menu_, QStringLiteral(u"問題の一覧(&P)"), QStringLiteral("toolsProblems"),
                             QKeySequence(Qt::Key_F8));
    problems_ = problems;
    problems->setCheckable(true);
    auto* find = addItem(menu_, QStringLiteral(u"検索(&F)..."), QStringLiteral("toolsFind"), QKeySequence::Find);
    auto* replace = addItem(menu_, QStringLiteral(u"置換(&R)..."), QStringLiteral("toolsReplace"),
                            QKeySequence(Qt::CTRL | Qt::Key_H));
    undoReplace_ = addItem(menu_, QStringLiteral(u"すべて置換を元に戻す(&U)"), QStringLiteral("toolsUndoReplace"));
    undoReplace_->setEnabled(false);
    menu_->addSeparator()->setObjectName(QStringLiteral("toolsBar1"));
    auto* statistics = addItem(menu_, QStringLiteral(u"統計(&S)..."), QStringLiteral("toolsStatistics"));

    connect(problems, &QAction::toggled, panel_, [this](bool on) {
        // Hidden while it had the keys: they go back to the editor.
        const bool hadKeys = panel_->isAncestorOf(QApplication::focusWidget());
        // hadKeys has to be read before this: hiding the dock takes the focus out of it, and the
        // test would then fail.
        panel_->setVisible(on);
        if (on) {
            panel_->checkNow();
            panel_->focusList();
        } else if (hadKeys) {
            returnToEditor();
        }
    });
    connect(panel_, &ProblemsPanel::leaveRequested, this, &ToolsMenu::returnToEditor);
    // The signal's bool is also false when the dock is only covered by another tab, so isHidden()
    // is asked instead. setChecked with the value already held emits no toggled, which ends the
    // round trip between the two.
    connect(panel_, &QDockWidget::visibilityChanged, problems, [problems, this](bool) {
        // The dock's own close box hides it; keep the check mark true.
        problems->setChecked(!panel_->isHidden());
    });
    // 次を検索 and 前を検索 work in the window and in the dialog alike.
    for (const bool backwards : {false, true}) {
        auto* again = new QAction(backwards ? QStringLiteral(u"前を検索") : QStringLiteral(u"次を検索"), &window);
        again->setObjectName(backwards ? QStringLiteral("toolsFindPrevious") : QStringLiteral("toolsFindNext"));
        again->setShortcut(backwards ? QKeySequence(Qt::SHIFT | Qt::Key_F3) : QKeySequence(Qt::Key_F3));
        // A window shortcut works only in a window that holds its action, so the one action is
        // added to both.
        window.addAction(again);
        search_->addAction(again);
        connect(again, &QAction::triggered, search_, [this, backwards] { search_->findNext(backwards); });
    }
    connect(find, &QAction::triggered, search_, &SearchDialog::showFind);
    connect(replace, &QAction::triggered, search_, &SearchDialog::showReplace);
    connect(undoReplace_, &QAction::triggered, search_, [this] { search_->undoReplaceAll(); });
    connect(statistics, &QAction::triggered, this, &ToolsMenu::showStatistics);

    connect(&editor, &QPlainTextEdit::textChanged, this, &ToolsMenu::editorChanged);
    connect(search_, &SearchDialog::pagesChanged, panel_, &ProblemsPanel::scheduleCheck);
    connect(panel_, &ProblemsPanel::findingsChanged, this, &ToolsMenu::showPageDiagnostics);
    panel_->checkNow();
}

ToolsMenu::~ToolsMenu() = default;

void ToolsMenu::watchPageList(QAbstractItemModel* model)
{
    // These two signals have the same parameters and fit one loop; the two below differ from them
    // and from each other.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, panel_, &ProblemsPanel::scheduleCheck);
    connect(model, &QAbstractItemModel::dataChanged, panel_, &ProblemsPanel::scheduleCheck);
    connect(model, &QAbstractItemModel::modelReset, panel_, &ProblemsPanel::scheduleCheck);
}

void ToolsMenu::registerStates(ActionStates& states)
{
    // The menu item and the dialog's own button ask the same question, so they are enabled and
    // disabled together.
    states.add(undoReplace_, [this] { return search_->canUndoReplaceAll(); });
    states.add(search_->undoButton(), [this] { return search_->canUndoReplaceAll(); });
}

void ToolsMenu::showProblems()
{
    // Checking an item that is already checked emits nothing, so an open panel is told directly.
    // Otherwise the toggled handler shows the dock, checks and moves the focus.
    if (problems_->isChecked())
        panel_->checkNow();
    else
        problems_->setChecked(true);
}

void ToolsMenu::editorChanged()
{
    // Another page in the editor: show its findings at once, from the last check.
    if (document_.scenario().currentPage != shownPage_)
        showPageDiagnostics();
    panel_->scheduleCheck();
}

void ToolsMenu::showPageDiagnostics()
{
    // Remembered so that editorChanged calls this at once only when the page differs: with 3 here
    // and page 4 current it does, while further typing on page 4 waits for findingsChanged.
    shownPage_ = document_.scenario().currentPage;
    highlighter_->setDiagnostics(panel_->pageDiagnostics(shownPage_));
}

void ToolsMenu::returnToEditor()
{
    window_.activateWindow();
    editor_.setFocus(Qt::OtherFocusReason);
}

void ToolsMenu::showStatistics()
{
    StatisticsDialog dialog(document_.scenario().pageTexts, document_.pageList(), &window_);
    // The game's pictures are measured where the play-test finds them.
    const QString file = toQString(document_.scenario().currentFilePath);
    // A scenario that has no file yet falls back to the working directory.
    const QString folder = file.isEmpty() ? workingDirectory() : QFileInfo(file).absolutePath();
    dialog.reading()->setGameFolder(std::filesystem::path(folder.toStdU16String()));
    dialog.exec();
}

} // namespace velmora
