// The where-from dock: the jumps to the current page, each a link to its line.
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
};

QTEST_MAIN(TestWhereFrom)
#include "test_where_from.moc"
