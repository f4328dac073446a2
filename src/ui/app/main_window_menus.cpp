// The menu tree of the main window, one function per menu, with the designed
// captions (access keys after "&"), object names and order. No item has a
// shortcut key; the 【…】 items are headings that do nothing when chosen.
#include <QMenu>
#include <QMenuBar>

#include "ui/editor/command_insertion.h"
#include "ui/editor/document_mirror.h"
#include "ui/files/file_commands.h"
#include "ui/app/help_window.h"
#include "ui/app/main_window.h"
#include "ui/aids/problems_panel.h"
#include "ui/files/script_generation_command.h"
#include "ui/aids/tools_menu.h"

namespace velmora {

namespace {

struct CommandMenuRow {
    const char16_t* caption;   // nullptr for a separator
    const char16_t* name;
    bool heading;
};

// The command menu in the order the author sees it; the names are what
// CommandInsertion::trigger() knows the items by.
constexpr CommandMenuRow CommandMenu[] = {
    {u"【システム系】", u"mnusetsumei1", true},
    {u"一時停止(&S)", u"mnustop", false},
    {u"ページ移動(&M)", u"mnuautomove", false},
    {u"一時停止＆ページ移動(&M)", u"mnustopmove", false},
    {u"擬似改ページ(&N)", u"mnucleartext", false},
    {u"選択肢(&C)", u"mnuchoice", false},
    {u"条件開始(&I)", u"mnuif", false},
    {u"条件終了(&E)", u"mnuifend", false},
    {u"ゲームを終了する(&E)", u"mnuendthegame", false},
    {nullptr, u"mnusen1", false},
    {u"【表示系】", u"mnusetsumei2", true},
    {u"文章表示速度の設定(&H)", u"mnutextspeed", false},
    {u"タイトルの変更(&T)", u"mnutitle", false},
    {u"フォントの変更(&F)", u"mnufont", false},
    {u"文字色の変更(&T)", u"mnutextcolor", false},
    {u"背景色の変更(&B)", u"mnubackcolor", false},
    {u"背景画像の表示(&G)", u"mnushowgraphic", false},
    {u"背景画像の表示(特殊効果有)(&G)", u"mnushowgraphiceffect", false},
    {u"キャラクターの表示(&C)", u"mnucha", false},
    {nullptr, u"mnusen2", false},
    {u"【サウンド系】", u"mnusetsumei3", true},
    {u"効果音を鳴らす(&P)", u"mnusound", false},
    {u"BGMの演奏(&B)", u"mnubgm", false},
    {u"演奏中止(&S)", u"mnustopmusic", false},
    {nullptr, u"mnusen4", false},
    {u"【データ処理系】", u"mnudata", true},
    {u"セーブ(&S)", u"mnusavedata", false},
    {u"ロード(&L)", u"mnuloaddata", false},
    {u"クイックセーブON(&O)", u"mnuquicksaveon", false},
    {u"クイックセーブOFF(&C)", u"mnuquicksaveoff", false},
    {u"計算式(&C)", u"mnucal", false},
};

QMenu* addMenu(QMenuBar* bar, const QString& caption, const QString& name)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

} // namespace

QAction* MainWindow::addItem(QMenu* menu, const QString& caption, const QString& name)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    return item;
}

QAction* MainWindow::addSeparator(QMenu* menu, const QString& name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

void MainWindow::buildFileMenu()
{
    QMenu* menu = addMenu(menuBar(), QStringLiteral("ファイル(&F)"), QStringLiteral("mnufile"));
    connect(addItem(menu, QStringLiteral("新規作成(&N)"), QStringLiteral("mnunew")), &QAction::triggered, this,
            [this] { files_->newScenario(); });
    connect(addItem(menu, QStringLiteral("開く(&O)"), QStringLiteral("mnuopen")), &QAction::triggered, this,
            [this] { files_->openScenario(); });
    connect(addItem(menu, QStringLiteral("名前をつけて保存(&F)"), QStringLiteral("mnusave")), &QAction::triggered,
            this, [this] { files_->saveScenarioAs(); });
    connect(addItem(menu, QStringLiteral("上書き保存(&V)"), QStringLiteral("mnusavet")), &QAction::triggered, this,
            [this] { files_->saveScenario(); });
    addSeparator(menu, QStringLiteral("mnusen"));
    connect(addItem(menu, QStringLiteral("HSP用スクリプトの生成(&H)"), QStringLiteral("mnuhsp")), &QAction::triggered,
            this, [this] {
                if (!stopForScriptErrors(this, services_, *tools_->panel()))
                    generateScript(document_, *mirror_, services_, this);
            });
    addSeparator(menu, QStringLiteral("mnusenni"));
    connect(addItem(menu, QStringLiteral("終了(&X)"), QStringLiteral("mnuend")), &QAction::triggered, this,
            &QWidget::close);
}

void MainWindow::buildPageItems()
{
    // Items on the bar itself: they act at once and open no menu.
    QAction* previous = menuBar()->addAction(QStringLiteral("前のページ(&M)"));
    previous->setObjectName(QStringLiteral("mnumae"));
    connect(previous, &QAction::triggered, this, [this] { mirror_->run([this] { document_.previousPage(); }); });
    QAction* next = menuBar()->addAction(QStringLiteral("次のページ(&N)"));
    next->setObjectName(QStringLiteral("mnunext"));
    connect(next, &QAction::triggered, this, [this] { mirror_->run([this] { document_.nextPage(); }); });
}

void MainWindow::buildCommandMenu()
{
    QMenu* menu = addMenu(menuBar(), QStringLiteral("コマンドの挿入(&C)"), QStringLiteral("mnucommand"));
    for (const CommandMenuRow& row : CommandMenu) {
        const QString name = QString::fromUtf16(row.name);
        if (!row.caption) {
            addSeparator(menu, name);
            continue;
        }
        QAction* item = addItem(menu, QString::fromUtf16(row.caption), name);
        if (!row.heading)
            connect(item, &QAction::triggered, this, [this, name] { insertion_->trigger(name); });
    }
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
