// The where-from dock: the jumps to the current page, each a link to its line.
#include "core/document/scenario.h"
#include "support/window_fixture.h"
#include "ui/editor/document_mirror.h"
#include "ui/aids/story_map_view.h"
#include "ui/aids/where_from_panel.h"

using namespace velmora;
using velmora::testing::WindowFixture;

class TestWhereFrom : public QObject {
    Q_OBJECT
private slots:
    void listsTheJumpsToTheCurrentPageAsLinks()
    {
        WindowFixture f;
        ScenarioData data{{u"1:", u"2:", u"3:"},
                          {u"a\r\n***ページ移動：3***",
                           u"***選択肢X2***\r\n***選択肢：1->1***\r\n***選択肢：2->3***",
                           u"終わり"}};
        f.window->mirror().run([&] { f.window->document().loadScenario(data, u""); });
        f.clickEntry(2);
        f.item("toolsWhereFrom")->trigger();
        auto* panel = f.window->findChild<WhereFromPanel*>(QStringLiteral("wherefrom"));
        QVERIFY(panel->isVisible());
        QListWidget* list = panel->list();
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QStringLiteral("1ページ 2行目: ***ページ移動：3***"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("2ページ 3行目: ***選択肢：2->3***"));

        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("2"));
        QCOMPARE(f.editor()->textCursor().selectedText(), QStringLiteral("***選択肢：2->3***"));
        // The list follows the new current page, which no jump reaches.
        QTRY_COMPARE(list->item(0)->text(), QStringLiteral("このページへの移動はありません"));
        QVERIFY(!(list->item(0)->flags() & Qt::ItemIsEnabled));
    }

    // Edits of other pages and a renumbering reach the list; showing it for
    // another page copies no scenario.
    void followsEditsAndRenumberingWithoutCopyingTheScenario()
    {
        WindowFixture f;
        ScenarioData data{{u"1:", u"2:", u"3:"}, {u"a\r\n***ページ移動：3***", u"***ページ移動：3***", u"終わり"}};
        Document& document = f.window->document();
        f.window->mirror().run([&] { document.loadScenario(data, u""); });
        f.clickEntry(2);
        f.item("toolsWhereFrom")->trigger();
        auto* panel = f.window->findChild<WhereFromPanel*>(QStringLiteral("wherefrom"));
        QListWidget* list = panel->list();
        QCOMPARE(list->count(), 2);
        const std::size_t copies = Document::scenarioCopies();

        f.window->mirror().run([&] { document.replacePageTexts({{2, u"二\r\n***ページ移動：1***"}}); });
        panel->refresh();
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QStringLiteral("1ページ 2行目: ***ページ移動：3***"));
        QCOMPARE(Document::scenarioCopies(), copies);

        // A page before page 3 (a step that works on the whole scenario):
        // the jump to it is renumbered.
        f.window->mirror().run([&] { document.restructurePages(Restructure::InsertBefore); });
        const std::size_t restructured = Document::scenarioCopies();
        f.clickEntry(3);
        panel->refresh();
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QStringLiteral("1ページ 2行目: ***ページ移動：4***"));
        f.clickEntry(0);
        panel->refresh();
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QStringLiteral("2ページ 2行目: ***ページ移動：1***"));
        QCOMPARE(Document::scenarioCopies(), restructured);
    }
};

QTEST_MAIN(TestWhereFrom)
#include "test_where_from.moc"
