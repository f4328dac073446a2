// The menu tree of the main window: captions, names, order, separators, no
// shortcut keys, headings that do nothing, and a menu bar that shows every item.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "support/window_fixture.h"

using namespace velmora::testing;

namespace {

// name, caption ("-" for a separator) for every item, menu by menu.
using Tree = QList<QPair<QString, QString>>;

// Returns a menu's own actions in order; what a submenu holds is not listed. Since the result is
// an ordered list, comparing it with a literal table fails on a missing, extra, renamed or moved
// item. The menu must exist, as the pointer is used at once.
Tree menuItems(QMenu* menu)
{
    Tree items;
    for (QAction* action : menu->actions())
        items.append({action->objectName(), action->isSeparator() ? QStringLiteral("-") : action->text()});
    return items;
}

} // namespace

// Some tests compare the menus with literal tables of names and captions; others trigger items and
// read the result from the editor, the page list and the recorded boxes. Each test opens its own
// window, so an item triggered in one leaves nothing behind for the next. A deliberate change of a
// caption or of the order has to be made in these tables too.
class MenuTreeTest : public QObject {
    Q_OBJECT
private slots:
    void barHoldsTheMenusInOrder()
    {
        WindowFixture f;
        Tree bar;
        // The bar is read directly, without the separator mapping of menuItems; a separator here
        // would count as one more entry and fail the comparison.
        for (QAction* action : f.window->menuBar()->actions())
            bar.append({action->objectName(), action->text()});
        const Tree expected = {
            {QStringLiteral("mnufile"), QStringLiteral("ファイル(&F)")},
            {QStringLiteral("mnumae"), QStringLiteral("前のページ(&M)")},
            {QStringLiteral("mnunext"), QStringLiteral("次のページ(&N)")},
            {QStringLiteral("mnucommand"), QStringLiteral("コマンドの挿入(&C)")},
            {QStringLiteral("mnutools"), QStringLiteral("ツール(&T)")},
            {QStringLiteral("mnuhelp"), QStringLiteral("ヘルプ(&H)")},
        };
        QCOMPARE(bar, expected);
        // These two entries are plain actions without a menu, so choosing one triggers it at once
        // instead of opening a list.
        QVERIFY(!f.item("mnumae")->menu());
        QVERIFY(!f.item("mnunext")->menu());
    }

    void fileAndHelpMenus()
    {
        WindowFixture f;
        const Tree file = {
            {QStringLiteral("mnunew"), QStringLiteral("新規作成(&N)")},
            {QStringLiteral("mnuopen"), QStringLiteral("開く(&O)")},
            {QStringLiteral("mnurecent"), QStringLiteral("最近使ったファイル(&R)")},
            {QStringLiteral("mnusave"), QStringLiteral("名前をつけて保存(&F)")},
            {QStringLiteral("mnusavet"), QStringLiteral("上書き保存(&V)")},
            {QStringLiteral("mnusen"), QStringLiteral("-")},
            {QStringLiteral("mnuhsp"), QStringLiteral("HSP用スクリプトの生成(&H)")},
            {QStringLiteral("mnuweb"), QStringLiteral("Webゲームとして書き出し(&W)...")},
            {QStringLiteral("mnusenni"), QStringLiteral("-")},
            {QStringLiteral("mnuend"), QStringLiteral("終了(&X)")},
        };
        // The menu and its entry in the bar carry the same object name; the type given to
        // findChild picks the QMenu, not the QAction.
        QCOMPARE(menuItems(f.window->findChild<QMenu*>(QStringLiteral("mnufile"))), file);
        const Tree help = {
            {QStringLiteral("mnuhowto"), QStringLiteral("使い方(&H)")},
            {QStringLiteral("mnusen5"), QStringLiteral("-")},
            {QStringLiteral("mnuver"), QStringLiteral("バージョン情報(&A)")},
        };
        QCOMPARE(menuItems(f.window->findChild<QMenu*>(QStringLiteral("mnuhelp"))), help);
    }

    // Four headings in 【】 open the groups and three separators part them, both being ordinary
    // entries of the table. Access letters may repeat here: mnuautomove and mnustopmove both use
    // M. Only the items of ツール are held to distinct letters, by
    // toolsItemsHaveDistinctAccessLetters.
    void commandMenu()
    {
        WindowFixture f;
        const Tree command = {
            {QStringLiteral("mnusetsumei1"), QStringLiteral("【システム系】")},
            {QStringLiteral("mnustop"), QStringLiteral("一時停止(&S)")},
            {QStringLiteral("mnuautomove"), QStringLiteral("ページ移動(&M)")},
            {QStringLiteral("mnustopmove"), QStringLiteral("一時停止＆ページ移動(&M)")},
            {QStringLiteral("mnucleartext"), QStringLiteral("擬似改ページ(&N)")},
            {QStringLiteral("mnuchoice"), QStringLiteral("選択肢(&C)")},
            {QStringLiteral("mnuif"), QStringLiteral("条件開始(&I)")},
            {QStringLiteral("mnuifend"), QStringLiteral("条件終了(&E)")},
            {QStringLiteral("mnuendthegame"), QStringLiteral("ゲームを終了する(&E)")},
            {QStringLiteral("mnusen1"), QStringLiteral("-")},
            {QStringLiteral("mnusetsumei2"), QStringLiteral("【表示系】")},
            {QStringLiteral("mnutextspeed"), QStringLiteral("文章表示速度の設定(&H)")},
            {QStringLiteral("mnutitle"), QStringLiteral("タイトルの変更(&T)")},
            {QStringLiteral("mnufont"), QStringLiteral("フォントの変更(&F)")},
            {QStringLiteral("mnutextcolor"), QStringLiteral("文字色の変更(&T)")},
            {QStringLiteral("mnubackcolor"), QStringLiteral("背景色の変更(&B)")},
            {QStringLiteral("mnushowgraphic"), QStringLiteral("背景画像の表示(&G)")},
            {QStringLiteral("mnushowgraphiceffect"), QStringLiteral("背景画像の表示(特殊効果有)(&G)")},
            {QStringLiteral("mnucha"), QStringLiteral("キャラクターの表示(&C)")},
            {QStringLiteral("mnusen2"), QStringLiteral("-")},
            {QStringLiteral("mnusetsumei3"), QStringLiteral("【サウンド系】")},
            {QStringLiteral("mnusound"), QStringLiteral("効果音を鳴らす(&P)")},
            {QStringLiteral("mnubgm"), QStringLiteral("BGMの演奏(&B)")},
            {QStringLiteral("mnustopmusic"), QStringLiteral("演奏中止(&S)")},
            {QStringLiteral("mnusen4"), QStringLiteral("-")},
            {QStringLiteral("mnudata"), QStringLiteral("【データ処理系】")},
            {QStringLiteral("mnusavedata"), QStringLiteral("セーブ(&S)")},
            {QStringLiteral("mnuloaddata"), QStringLiteral("ロード(&L)")},
            {QStringLiteral("mnuquicksaveon"), QStringLiteral("クイックセーブON(&O)")},
            {QStringLiteral("mnuquicksaveoff"), QStringLiteral("クイックセーブOFF(&C)")},
            {QStringLiteral("mnucal"), QStringLiteral("計算式(&C)")},
        };
        QCOMPARE(menuItems(f.window->findChild<QMenu*>(QStringLiteral("mnucommand"))), command);
    }

    void noItemHasAShortcutAndAllAreEnabled()
    {
        WindowFixture f;
        // findChildren searches the whole tree below the window, so entries of the bar and of
        // nested menus are checked as well.
        for (QAction* action : f.window->findChildren<QAction*>()) {
            // The name prefix limits the rule: actions named otherwise, such as toolsStoryMap, may
            // have a shortcut or be disabled.
            if (!action->objectName().startsWith(QStringLiteral("mnu")))
                continue;
            QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->objectName()));
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
        }
    }

    void headingItemsChangeNothing()
    {
        WindowFixture f;
        // Text is typed first so that a heading that replaced or cleared the page would show up as
        // well as one that inserted something.
        WindowFixture::type(f.editor(), QStringLiteral("本文"));
        // mnudata is a heading too, although its name does not follow the pattern of the other
        // three.
        for (const char* name : {"mnusetsumei1", "mnusetsumei2", "mnusetsumei3", "mnudata"})
            f.item(name)->trigger();
        QCOMPARE(f.editorText(), QStringLiteral("本文"));
        QCOMPARE(f.entries(), QStringList{QStringLiteral("1:")});
        // No box may have been shown either; together with the text and the single page entry this
        // covers the visible effects of a trigger.
        QVERIFY(f.services.shown.isEmpty());
    }

    void commandItemsInsertThroughTheDocument()
    {
        WindowFixture f;
        WindowFixture::type(f.editor(), QStringLiteral("前"));
        f.item("mnustop")->trigger();
        // The command goes in at the caret, behind the typed character, and ends its line. The
        // text is then 1 + 10 + 1 = 12 characters long, and the caret must stand at 12, ready for
        // the next line.
        QCOMPARE(f.editorText(), QStringLiteral("前***一時停止***\n"));
        QCOMPARE(f.editor()->textCursor().position(), f.editorText().size());
    }

    void menuBarShowsEveryItem()
    {
        WindowFixture f;
        QMenuBar* bar = f.window->menuBar();
        for (QAction* action : bar->actions()) {
            const QRect place = bar->actionGeometry(action);
            // QMenuBar moves entries that do not fit into an extension popup, which this check is
            // meant to catch. right() is the last pixel inside the rectangle, so an entry at 400
            // with width 100 has right() 499 and still fits a bar of 500.
            QVERIFY2(place.isValid() && place.right() < bar->width(), qPrintable(action->objectName()));
        }
    }

    // Every item of ツール can be chosen by its own letter, whatever the
    // editor shows (no caption follows the caret).
    void toolsItemsHaveDistinctAccessLetters()
    {
        WindowFixture f;
        QMenu* tools = f.window->findChild<QMenu*>(QStringLiteral("mnutools"));
        QVERIFY(tools);
        // Maps each letter to the caption that took it first, so that a clash can be reported with
        // both captions.
        QMap<QChar, QString> taken;
        for (QAction* action : tools->actions()) {
            if (action->isSeparator())
                continue;
            const QString text = action->text();
            // The access letter follows the ampersand: in ツール(&T) the ampersand is at index 4 and
            // the letter at 5. An ampersand at the very end names no letter, hence the second
            // condition below.
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
            // Access keys ignore case, so n and N have to count as the same letter.
            const QChar letter = text.at(amp + 1).toUpper();
            QVERIFY2(!taken.contains(letter), qPrintable(text + QStringLiteral(" / ") + taken.value(letter)));
            taken.insert(letter, text);
        }
    }

    void menuInsertedLaterStandsBeforeHelp()
    {
        WindowFixture f;
        // This menu has the same caption as the one already in the bar, so the check below
        // compares the action's pointer and not its text. The window is its parent and deletes it.
        auto* tools = new QMenu(QStringLiteral("ツール(&T)"), f.window.get());
        f.window->insertMenuBeforeHelp(tools);
        const QList<QAction*> bar = f.window->menuBar()->actions();
        // With the six entries of the bar plus this one, the new menu must be at index 5 and help
        // at index 6.
        QCOMPARE(bar.at(bar.size() - 2), tools->menuAction());
        QCOMPARE(bar.last()->objectName(), QStringLiteral("mnuhelp"));
    }
};

// Supplies main() with a QApplication. The test class is declared in a .cpp file, so the generated
// .moc has to be included after it.
QTEST_MAIN(MenuTreeTest)
#include "test_main_window_menus.moc"
