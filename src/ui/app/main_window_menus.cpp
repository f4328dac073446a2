// The menu tree of the main window, one function per menu, with the designed
// captions (access keys after "&"), object names and order. No item has a
// shortcut key; the 【…】 items are headings that do nothing when chosen.
#include <QMenu>
#include <QMenuBar>

#include "ui/editor/command_insertion.h"
#include "ui/editor/editor_widget.h"
#include "ui/editor/history_commands.h"
#include "ui/editor/page_list_widget.h"
#include "ui/editor/document_mirror.h"
#include "ui/files/file_commands.h"
#include "ui/app/help_window.h"
#include "ui/app/main_window.h"

#include <QStatusBar>

#include "ui/files/recent_files.h"
#include "ui/aids/problems_panel.h"
#include "ui/files/script_generation_command.h"
#include "ui/files/web_export_command.h"
#include "ui/aids/tools_menu.h"

namespace velmora {

namespace {

// The menu and the action that stands for it on the bar carry the same object name, so a lookup by
// name finds either one, depending on the type asked for.
QMenu* addMenu(QMenuBar* bar, const QString& caption, const QString& name)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

} // namespace

// The menu owns the new action. It does nothing until the caller connects its triggered signal, so
// an item left unconnected acts as a heading.
QAction* MainWindow::addItem(QMenu* menu, const QString& caption, const QString& name)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    return item;
}

// Separators are named as well, so that code can find a place in a menu by name, the way
// buildPlayDocks searches the ツール menu for toolsPlayBar.
QAction* MainWindow::addSeparator(QMenu* menu, const QString& name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

// files_ must exist before this runs, because setFileUsed is called on it here. The item handlers
// read files_, tools_ and mirror_ through this when an item is chosen, so they see the members as
// they are then.
void MainWindow::buildFileMenu()
{
    QMenu* menu = addMenu(menuBar(), QStringLiteral("ファイル(&F)"), QStringLiteral("mnufile"));
    connect(addItem(menu, QStringLiteral("新規作成(&N)"), QStringLiteral("mnunew")), &QAction::triggered, this,
            [this] { files_->newScenario(); });
    connect(addItem(menu, QStringLiteral("開く(&O)"), QStringLiteral("mnuopen")), &QAction::triggered, this,
            [this] { files_->openScenario(); });
    QMenu* recent = menu->addMenu(QStringLiteral(u"最近使ったファイル(&R)"));
    recent->setObjectName(QStringLiteral("mnurecent"));
    recent->menuAction()->setObjectName(QStringLiteral("mnurecent"));
    // The list and the file commands are linked both ways: choosing a recent file calls
    // openScenarioFile and hands its result back to the list, and files_ reports a used file
    // through the handler set below, which adds it to the list.
    auto* recentFiles = new RecentFiles(recent, services_, this, [this](const QString& path) {
        return files_->openScenarioFile(path);
    });
    files_->setFileUsed([recentFiles](const QString& path) { recentFiles->add(path); });
    connect(addItem(menu, QStringLiteral("名前をつけて保存(&F)"), QStringLiteral("mnusave")), &QAction::triggered,
            this, [this] { files_->saveScenarioAs(); });
    connect(addItem(menu, QStringLiteral("上書き保存(&V)"), QStringLiteral("mnusavet")), &QAction::triggered, this,
            [this] { files_->saveScenario(); });
    addSeparator(menu, QStringLiteral("mnusen"));
    connect(addItem(menu, QStringLiteral("HSP用スクリプトの生成(&H)"), QStringLiteral("mnuhsp")), &QAction::triggered,
            this, [this] {
                // The check runs first with the problems panel at hand; when it returns true the
                // command ends here and no script is generated. The web export below has the same
                // gate.
                if (!stopForScriptErrors(this, services_, *tools_->panel()))
                    generateScript(document_, *mirror_, services_, this,
                                   [this](const QString& note) { statusBar()->showMessage(note); });
            });
    connect(addItem(menu, QStringLiteral("Webゲームとして書き出し(&W)..."), QStringLiteral("mnuweb")),
            &QAction::triggered, this, [this] {
                if (!stopForScriptErrors(this, services_, *tools_->panel()))
                    exportWebGameFromWindow(document_, *mirror_, services_, this,
                                            [this](const QString& note) { statusBar()->showMessage(note); });
            });
    addSeparator(menu, QStringLiteral("mnusenni"));
    // Goes through QWidget::close, so the window's close event is delivered and may still refuse,
    // just as with the title bar's button.
    connect(addItem(menu, QStringLiteral("終了(&X)"), QStringLiteral("mnuend")), &QAction::triggered, this,
            &QWidget::close);
}

void MainWindow::buildPageItems()
{
    // Items on the bar itself: they act at once and open no menu.
    QAction* previous = menuBar()->addAction(QStringLiteral("前のページ(&M)"));
    previous->setObjectName(QStringLiteral("mnumae"));
    // The page change is handed to mirror_->run as a function, the same route that history,
    // restructuring and translation changes take. Calling document_ directly would leave the
    // mirror out of it.
    connect(previous, &QAction::triggered, this, [this] { mirror_->run([this] { document_.previousPage(); }); });
    QAction* next = menuBar()->addAction(QStringLiteral("次のページ(&N)"));
    next->setObjectName(QStringLiteral("mnunext"));
    connect(next, &QAction::triggered, this, [this] { mirror_->run([this] { document_.nextPage(); }); });
}

void MainWindow::buildCommandMenu()
{
    QMenu* menu = addMenu(menuBar(), QStringLiteral("コマンドの挿入(&C)"), QStringLiteral("mnucommand"));
    // The rows decide the order, the captions and the kinds of the items, so a new command is
    // added in that table and not here.
    for (const CommandMenuRow& row : CommandInsertion::menu()) {
        const QString name = QString::fromUtf16(row.name);
        // A row without a caption is a separator; its name still becomes the separator's object
        // name.
        if (!row.caption) {
            addSeparator(menu, name);
            continue;
        }
        QAction* item = addItem(menu, QString::fromUtf16(row.caption), name);
        // A row without a run function stays a heading. The lambda keeps its own copy of run, so
        // it doesn't depend on the row after the loop, while insertion_ is looked up when the item
        // is chosen.
        if (row.run)
            connect(item, &QAction::triggered, this, [this, run = row.run] { run(*insertion_); });
    }
}

// Needs tools_, states_, editor_ and pageList_ already made. It must come before buildStoryDocks,
// which dereferences history_ and appends the restructuring items to the page list after the
// separator added here.
void MainWindow::buildHistoryItems()
{
    history_ = new HistoryCommands(this, document_, [this](const std::function<void()>& change) { mirror_->run(change); },
                                   *states_);
    QAction* undo = history_->undoAction();
    QAction* redo = history_->redoAction();
    // At the head of ツール(&T), and of the editor's and the page list's
    // context menus.
    QMenu* tools = tools_->menu();
    // value(0) gives null for an empty menu, and inserting before null appends. Both cases
    // therefore end as undo, redo, bar, followed by whatever stood in the menu before.
    QAction* first = tools->actions().value(0);
    tools->insertActions(first, {undo, redo});
    tools->insertSeparator(first)->setObjectName(QStringLiteral("toolsHistoryBar"));
    editor_->setHistoryActions(undo, redo);
    // The page list's other items (restructuring) follow.
    auto* bar = new QAction(pageList_);
    bar->setSeparator(true);
    pageList_->addActions({undo, redo, bar});
}

void MainWindow::buildHelpMenu()
{
    helpMenu_ = addMenu(menuBar(), QStringLiteral("ヘルプ(&H)"), QStringLiteral("mnuhelp"));
    connect(addItem(helpMenu_, QStringLiteral("使い方(&H)"), QStringLiteral("mnuhowto")), &QAction::triggered, this,
            [this] { showHelp(this, helpWindow_); });
    addSeparator(helpMenu_, QStringLiteral("mnusen5"));
    connect(addItem(helpMenu_, QStringLiteral("バージョン情報(&A)"), QStringLiteral("mnuver")), &QAction::triggered,
            this, &MainWindow::showVersion);
}

} // namespace velmora
