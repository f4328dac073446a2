// Page restructuring from the ツール menu and the page list's context menu on
// the real window, with the history's "元に戻す".
#include "support/window_fixture.h"
#include "ui/editor/document_mirror.h"
#include "ui/aids/story_map_view.h"

using namespace velmora;
using velmora::testing::ShownBox;
using velmora::testing::WindowFixture;

namespace {

// Checks the page commands by triggering the window's own menu items and comparing page list, page
// number and editor text afterwards. ToolsFixture loads three linked pages and selects the third,
// so each test starts on the last page. Confirmation boxes take their answers from a queue in the
// fixture's services, which must be filled before the item is triggered. The tests follow the jump
// from page 1 to page 3, which has to be renumbered or reported when page 3 moves or goes.
struct ToolsFixture : WindowFixture {
    ToolsFixture()
    {
        // Page 1 jumps to page 3 and page 2 offers a choice back to page 1, so there are
        // references that a move can break.
        ScenarioData data{{u"1:序章", u"2:", u"3:結末"},
                          {u"序\r\n***ページ移動：3***", u"***選択肢X1***\r\n***選択肢：1->1***", u"終"}};
        window->mirror().run([&] { window->document().loadScenario(data, u""); });
        clickEntry(2);
    }
};

} // namespace

class TestRestructureMenu : public QObject {
    Q_OBJECT
private slots:
    void moveUpRenumbersAndUndoRestores()
    {
        ToolsFixture f;
        f.item("toolsMovePageUp")->trigger();
        // Pages 2 and 3 change places: the titles travel with their pages, while the numbers
        // before the colon are given out again in order.
        QCOMPARE(f.entries(), QStringList({QStringLiteral("1:序章"), QStringLiteral("2:結末"), QStringLiteral("3:")}));
        // The selection follows the moved page, from number 3 to number 2.
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("2"));
        QCOMPARE(f.editorText(), QStringLiteral("終"));
        f.clickEntry(0);
        // The jump said 3 and now says 2, since its target moved. The editor's text has plain LF
        // where the loaded page had CR LF.
        QCOMPARE(f.editorText(), QStringLiteral("序\n***ページ移動：2***"));
        QVERIFY(f.item("editUndo")->isEnabled());
        f.item("editUndo")->trigger();
        QCOMPARE(f.entries(), QStringList({QStringLiteral("1:序章"), QStringLiteral("2:"), QStringLiteral("3:結末")}));
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("3"));
        QCOMPARE(f.editorText(), QStringLiteral("終"));
        // One undo takes back the move together with the changed jump, and leaves nothing more to
        // undo.
        QVERIFY(!f.item("editUndo")->isEnabled());
    }

    void deleteAsksAndReportsJumpsLeftBehind()
    {
        ToolsFixture f;
        // The first answer refuses, so all three pages must remain. The second accepts.
        f.services.okCancelAnswers.enqueue(false);
        f.item("toolsDeletePage")->trigger();
        QCOMPARE(f.entries().size(), 3);
        f.services.okCancelAnswers.enqueue(true);
        f.item("toolsDeletePage")->trigger();
        QCOMPARE(f.entries(), QStringList({QStringLiteral("1:序章"), QStringLiteral("2:")}));
        QCOMPARE(f.pageCount()->text(), QStringLiteral("2"));
        const auto messages = f.services.of(ShownBox::Message);
        QCOMPARE(messages.size(), 1);   // page 1 still moves to the deleted page 3
        QVERIFY(messages[0].text.contains(QStringLiteral("1か所")));
        QVERIFY(f.services.allAnswered());
    }

    void pageListContextMenuHoldsTheSameItems()
    {
        ToolsFixture f;
        // With this policy Qt builds the context menu from the widget's own actions, so finding
        // the very same QAction there shows that both menus share it.
        QCOMPARE(f.pageList()->contextMenuPolicy(), Qt::ActionsContextMenu);
        QAction* insert = f.item("toolsInsertPageBefore");
        QVERIFY(f.pageList()->actions().contains(insert));
        insert->trigger();
        QCOMPARE(f.entries().size(), 4);
        // The blank page takes number 3, the old page 3 becomes page 4, and the new page is the
        // one shown.
        QCOMPARE(f.entries().at(2), QStringLiteral("3:"));
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("3"));
        QCOMPARE(f.editorText(), QString());
    }

    void itemsThatDoNotApplyAreDisabled()
    {
        ToolsFixture f;   // page 3 of 3
        QVERIFY(!f.item("toolsMovePageDown")->isEnabled());
        QVERIFY(f.item("toolsMovePageUp")->isEnabled());
        f.clickEntry(0);
        QVERIFY(!f.item("toolsMovePageUp")->isEnabled());
        QVERIFY(f.item("toolsMovePageDown")->isEnabled());
        // Loading the scenario must not itself count as a step to undo.
        QVERIFY(!f.item("editUndo")->isEnabled());
    }
};

QTEST_MAIN(TestRestructureMenu)
#include "test_restructure_menu.moc"
