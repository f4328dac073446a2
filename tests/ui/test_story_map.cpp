// The story map dock on the real window: a click on a box makes that page
// current, the map follows edits, and the export writes a valid SVG.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include "support/window_fixture.h"
#include "ui/editor/document_mirror.h"
#include "ui/app/qt_text.h"
#include "ui/aids/story_map_text.h"
#include "ui/aids/story_map_view.h"

using namespace velmora;
using velmora::testing::WindowFixture;

namespace {

// Five pages with the cases the map must show: page 1 has a choice to page 9, which does not
// exist, page 2 a choice inside a condition and a jump back to page 1, and page 3 a choice without
// a target. Page 5 leads to page 4, but nothing leads to page 5.
ScenarioData branchingStory()
{
    return {{u"1:序章", u"2:森", u"3:町", u"4:結末", u"5:没"},
            {u"朝が来た。\r\n***選択肢X3***\r\n***選択肢：1->2***\r\n***選択肢：2->3***\r\n***選択肢：3->9***",
             u"森は暗い。\r\n***条件開始：(A>1)***\r\n***選択肢：1->4***\r\n***条件終了***\r\n***ページ移動：1***",
             u"町はにぎやか。\r\n***選択肢X2***\r\n***選択肢：1->4***\r\n***選択肢：2->?***",
             u"おしまい。\r\n***終了***",
             u"使わない場面。\r\n***ページ移動：4***"}};
}

// The main window with the branching story loaded, the map dock open and its layout finished, so a
// test can ask for page positions straight away.
struct MapFixture : WindowFixture {
    StoryMapView* view = nullptr;

    MapFixture()
    {
        // Changes to the document run inside the mirror, so that the editor and the page list are
        // brought in line with it afterwards.
        window->mirror().run([this] { window->document().loadScenario(branchingStory(), u""); });
        view = window->findChild<StoryMapView*>(QStringLiteral("storymap"));
        item("toolsStoryMap")->trigger();
        window->resize(1100, 700);
        view->refresh();
        // refresh only starts the layout, which ends later, so the event loop has to run until it
        // is done.
        QTRY_VERIFY(!view->layingOut());
    }
};

// True only for a file that reads as XML to its end and has an svg element. A missing or
// half-written file gives false, so the export test can call this repeatedly until the writing is
// complete.
bool isSvg(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    bool root = false;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && !root)
            root = xml.name() == QStringLiteral("svg");
    // The reader also reports its end when it meets an error, so leaving the loop does not yet
    // mean that the file was well formed.
    return root && !xml.hasError();
}

} // namespace

class TestStoryMap : public QObject {
    Q_OBJECT
private slots:
    void toolsMenuOpensTheMapDock()
    {
        MapFixture f;
        QVERIFY(f.view->isVisible());
        QVERIFY(f.item("toolsStoryMap")->isChecked());
        const QList<QAction*> bar = f.window->menuBar()->actions();
        QCOMPARE(bar.at(bar.size() - 2)->menu()->objectName(), QStringLiteral("mnutools"));
        QCOMPARE(f.view->highlightedPage(), 1);
    }

    void everyBoxInTheSameSizeAndTheButtonsWhole()
    {
        MapFixture f;
        QList<QGraphicsSimpleTextItem*> labels;
        // The scene holds other items too. Only a text whose parent is a rectangle is the label of
        // a page box.
        for (QGraphicsItem* item : f.view->canvas()->scene()->items())
            if (auto* text = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item);
                text && qgraphicsitem_cast<QGraphicsRectItem*>(text->parentItem()))
                labels.append(text);   // a page box's label
        QVERIFY(labels.size() >= 5);
        for (const auto* text : labels) {
            // Long titles must not be made to fit by shrinking them, so scale and font size are
            // the same in all boxes. With a scale of 1 the widths of label and box can be compared
            // directly.
            QCOMPARE(text->scale(), 1.0);
            QCOMPARE(text->font().pixelSize(), labels.first()->font().pixelSize());
            QVERIFY(text->boundingRect().width() <= text->parentItem()->boundingRect().width());
        }
        // At the dock's narrowest, no caption is cut.
        f.view->resize(f.view->minimumSizeHint().width(), f.view->height());
        // A button at least as wide as its size hint has room for its whole caption.
        for (const char* name : {"mapzoomin", "mapzoomout", "mapfit", "maprefresh", "mapexport"}) {
            auto* button = f.view->findChild<QPushButton*>(QString::fromLatin1(name));
            QVERIFY(button->width() >= button->sizeHint().width());
        }
    }

    void clickOnABoxMakesThatPageCurrent()
    {
        MapFixture f;
        StoryMapCanvas* canvas = f.view->canvas();
        // The box may lie outside the visible part of the map, where a click would not reach it.
        // The view is moved first, because the position of the click depends on the scrolling.
        canvas->centerOn(f.view->pageCentre(3));
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, canvas->mapFromScene(f.view->pageCentre(3)));
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("3"));
        // Rows of the page list count from 0, so page 3 is row 2.
        QCOMPARE(f.selectedRow(), 2);
        QCOMPARE(f.editorText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("町はにぎやか。"));
        QCOMPARE(f.view->highlightedPage(), 3);
    }

    // The same map as text: pages with their exits and where-from, moving
    // to a page's row shows it, Enter on an exit goes where it leads.
    void theTextViewListsPagesExitsAndWhereFrom()
    {
        MapFixture f;
        StoryMapText* text = f.view->textView();
        QVERIFY(text && text->isVisible());
        QVERIFY(!text->accessibleName().isEmpty());
        QCOMPARE(text->topLevelItemCount(), 5);
        QTreeWidgetItem* first = text->topLevelItem(0);
        QCOMPARE(first->text(0), QStringLiteral(u"ページ 1：序章"));
        QStringList rows;
        for (int k = 0; k < first->childCount(); ++k)
            rows << first->child(k)->text(0);
        QVERIFY2(rows.contains(QStringLiteral(u"出口: キー 1 → ページ 2（3 行目）")), qPrintable(rows.join(u'|')));
        // A target that does not exist is still listed, with a note, so the author can find the
        // line that is wrong.
        QVERIFY2(rows.contains(QStringLiteral(u"出口: キー 3 → ページ 9（ありません）（5 行目）")), qPrintable(rows.join(u'|')));
        QVERIFY2(rows.contains(QStringLiteral(u"参照元: ページ 2 のページ移動（5 行目）")), qPrintable(rows.join(u'|')));
        // Page 5 has an exit of its own, but that does not make it reachable; what counts is a way
        // to it from page 1.
        QCOMPARE(text->topLevelItem(4)->text(0), QStringLiteral(u"ページ 5：没（ページ 1 から届きません）"));
        // Keys alone: down to page 3's row shows page 3.
        text->setFocus();
        text->setCurrentItem(first);
        QTest::keyClick(text, Qt::Key_Down);   // page 1.s rows are closed: page 2
        QTest::keyClick(text, Qt::Key_Down);
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("3"));
        QCOMPARE(f.editorText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("町はにぎやか。"));
        QCOMPARE(f.view->highlightedPage(), 3);
        // Open its rows and go through its first exit with Enter.
        QTest::keyClick(text, Qt::Key_Right);
        QTest::keyClick(text, Qt::Key_Down);
        QCOMPARE(text->currentItem()->text(0), QStringLiteral(u"出口: キー 1 → ページ 4（3 行目）"));
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("3"));   // an exit's row alone moves nowhere
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("4"));
        // After Enter the current row may be page 4 itself or one of the rows under it, so a child
        // row is first traced to its page.
        QCOMPARE(StoryMapText::pageOf(text->currentItem()->parent() ? text->currentItem()->parent() : text->currentItem()), 4);
        // A page chosen elsewhere becomes the list's current row.
        f.clickEntry(1);
        // clickEntry counts from 0, so entry 1 is page 2.
        QCOMPARE(StoryMapText::pageOf(text->currentItem()), 2);
    }

    void pageChangesAreHighlightedAndEditsRelaidOut()
    {
        MapFixture f;
        f.window->mirror().run([&] { f.window->document().setPageNumberBox(u"5"); });
        QTRY_COMPARE(f.view->highlightedPage(), 5);
        QVERIFY(!f.view->pageReached(5));
        // Page 4 gains a jump to page 5: the map is laid out again after the pause.
        f.window->mirror().run([&] { f.window->document().setPageNumberBox(u"4"); });
        // The jump goes on a line of its own after the last one; typed at the caret's old place,
        // it could break up an existing command.
        f.editor()->moveCursor(QTextCursor::End);
        QTest::keyClick(f.editor(), Qt::Key_Return);
        WindowFixture::type(f.editor(), QStringLiteral("***ページ移動：5***"));
        // Straight after typing the map still shows the old layout, which proves that the new one
        // waits for the pause.
        QVERIFY(!f.view->pageReached(5));
        QTRY_VERIFY(f.view->pageReached(5));
        QCOMPARE(f.view->highlightedPage(), 4);
    }

    void aSlowLayoutStopsFollowingEditsUntilRefreshed()
    {
        // A layout over budget (here any layout) would hold the window up
        // after every pause in typing: edits then wait for 更新.
        MapFixture f;
        // No layout can take less than no time, so with a budget of -1 the next one is over it, on
        // any machine.
        f.view->setFollowBudget(-1);
        f.window->mirror().run([&] { f.window->document().setPageNumberBox(u"3"); });
        f.editor()->moveCursor(QTextCursor::End);
        // One typed character is enough to set off a layout. That one is over budget and ends the
        // following of edits.
        WindowFixture::type(f.editor(), QStringLiteral("。"));
        auto* note = f.view->findChild<QWidget*>(QStringLiteral("mapfollownote"));
        QVERIFY(note && !note->accessibleName().isEmpty());
        QTRY_VERIFY(note->isVisible());
        QVERIFY(!f.view->followsEdits());
        f.window->mirror().run([&] { f.window->document().setPageNumberBox(u"4"); });
        // The highlight still moves with the page, since this needs no new layout.
        QCOMPARE(f.view->highlightedPage(), 4);
        f.editor()->moveCursor(QTextCursor::End);
        QTest::keyClick(f.editor(), Qt::Key_Return);
        WindowFixture::type(f.editor(), QStringLiteral("***ページ移動：5***"));
        // There is no signal to wait for when nothing should happen, so the test lets a fixed time
        // pass and then checks that page 5 is still unreached.
        QTest::qWait(1200);
        QVERIFY(!f.view->pageReached(5));

        // The budget is raised before the refresh, so that this layout counts as fast enough and
        // edits are followed again. With -1 still set, it would be over budget like the one
        // before.
        f.view->setFollowBudget(60000);
        auto* refresh = f.view->findChild<QPushButton*>(QStringLiteral("maprefresh"));
        QVERIFY(refresh);
        refresh->click();
        QTRY_VERIFY(!f.view->layingOut());
        QVERIFY(f.view->pageReached(5));
        QVERIFY(f.view->followsEdits());
        QVERIFY(!note->isVisible());
    }

    void exportWritesAValidSvg()
    {
        MapFixture f;
        QTemporaryDir dir;
        // The answers to the save dialogs are queued in the order they will be asked for: the
        // first for the menu item, the second for the direct call. The first name also tries
        // characters outside ASCII.
        f.services.savePaths.enqueue(dir.filePath(QStringLiteral("地図.svg")));
        f.services.savePaths.enqueue(dir.filePath(QStringLiteral("no-extension")));
        f.item("toolsExportMap")->trigger();
        QTRY_VERIFY(isSvg(dir.filePath(QStringLiteral("地図.svg"))));
        f.view->exportMap();
        // A name given without an extension gets .svg added.
        QTRY_VERIFY(isSvg(dir.filePath(QStringLiteral("no-extension.svg"))));
        // Both queued paths have been used, so each export asked for its file once.
        QVERIFY(f.services.allAnswered());
        // A picture of the map for the record of this change.
        f.window->resizeDocks({f.view}, {560}, Qt::Horizontal);
        f.view->showCurrentPage();
        QApplication::processEvents();
        // The result of saving is not checked, so a temporary folder that cannot be written to
        // does not fail the test. An earlier picture of the same name is replaced.
        f.window->grab().save(QDir::temp().filePath(QStringLiteral("velmora-story-map.png")));
    }
};

QTEST_MAIN(TestStoryMap)
#include "test_story_map.moc"
