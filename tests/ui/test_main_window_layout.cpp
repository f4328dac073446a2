// The layout rule of the main window, through the real widgets.
#include <QLabel>
#include <QMoveEvent>
#include <QStatusBar>
#include <QTest>

#include "support/window_fixture.h"
#include "ui/app/twips.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Drives the real main window through resizes, state changes and one hand-made event, and checks
// where its controls end up. resizeOuter sets the outer size and lets pending events run, placesOf
// then takes six rectangles as one snapshot, and the tests compare snapshots with each other or
// with lengths computed in twips and converted at the window's DPI. A snapshot taken before the
// events are processed could still show the old layout. Each test builds its own WindowFixture, so
// no geometry carries over.
struct Places {
    QRect editor, list, bar, countLabel, countBox, pageBox;
    bool operator==(const Places&) const = default;
};

Places placesOf(const WindowFixture& f)
{
    // geometry() is relative to the parent widget, which is why the count label and count box can
    // be checked against the bar's width alone.
    auto rectOf = [&](const char* name) { return f.window->findChild<QWidget*>(QString::fromLatin1(name))->geometry(); };
    // The order must match the declaration order in Places: all six members are QRect, so two
    // swapped names would still compile.
    return {rectOf("Text1"), rectOf("List1"), rectOf("Picture2"), rectOf("Label6"), rectOf("Text4"), rectOf("Text2")};
}

int dpi(const WindowFixture& f)
{
    return f.window->logicalDpiY();
}

// resize() takes the size without the window frame, so the frame is subtracted first. With a frame
// 2 pixels wide and 30 high, asking for 800 by 600 resizes to 798 by 570; without a frame nothing
// is subtracted.
void resizeOuter(WindowFixture& f, int width, int height)
{
    const QSize frame = f.window->frameGeometry().size() - f.window->geometry().size();
    f.window->resize(width - frame.width(), height - frame.height());
    QCoreApplication::processEvents();
}

} // namespace

class LayoutRuleTest : public QObject {
    Q_OBJECT
private slots:
    void followsTheNineSteps()
    {
        WindowFixture f;
        resizeOuter(f, 800, 600);
        const int d = dpi(f);
        // Measured after the resize, so the expected values follow the size the window really got,
        // even if that is not 800 by 600.
        const int w = pixelsToTwips(f.window->frameGeometry().width(), d);
        // The status bar below the controls is outside the rule, as docks are.
        const int h = pixelsToTwips(f.window->frameGeometry().height() - f.window->statusBar()->height(), d);
        const Places p = placesOf(f);
        // At 96 DPI a pixel is 15 twips: 800 pixels are 12000 twips, less 1670 leaves 10330,
        // between 688 and 689 pixels before rounding.
        QCOMPARE(p.editor.width(), twipsToPixels(w - 1670, d));
        // The list holds whole rows, so its height may be below the one asked for.
        const int asked = twipsToPixels(h - 1300, d);
        QVERIFY(p.list.height() <= asked);
        const auto* list = f.pageList();
        // Less than one row may be left over, so the list took as many rows as fit. With rows of
        // 16 and a border of 1, asking for 500 gives 2 + 31 * 16 = 498; 482 would fail with 18
        // left.
        QVERIFY(asked - p.list.height() < list->sizeHintForRow(0));
        QCOMPARE((p.list.height() - 2 * list->frameWidth()) % list->sizeHintForRow(0), 0);
        // Editor and bar follow the list's rounded height, not the one asked for, so no gap opens
        // between the list and the bar.
        QCOMPARE(p.editor.height(), p.list.height());
        QCOMPARE(p.bar.top(), p.list.height());
        QCOMPARE(p.bar.width(), twipsToPixels(w - 120, d));
        // One pixel of tolerance, because the list's height goes from pixels to twips and back
        // inside the sum.
        QVERIFY(qAbs(p.bar.height() - twipsToPixels(h - pixelsToTwips(p.list.height(), d) - 700, d)) <= 1);
        QCOMPARE(p.countLabel.x(), twipsToPixels(pixelsToTwips(p.bar.width(), d) - 2450, d));
        QCOMPARE(p.countBox.x(), twipsToPixels(pixelsToTwips(p.bar.width(), d) - 1150, d));
        // What the rule does not touch keeps its designed place.
        QCOMPARE(p.list.topLeft(), QPoint(0, 0));
        QCOMPARE(p.list.width(), twipsToPixels(1575, d));
        // The editor starts at 1560 while the list is 1575 wide, so they overlap by 15 twips, one
        // pixel at 96 DPI.
        QCOMPARE(p.editor.topLeft(), QPoint(twipsToPixels(1560, d), 0));
        QCOMPARE(p.pageBox.topLeft(), QPoint(twipsToPixels(120, d), twipsToPixels(120, d)));
    }

    void enlargingMovesTheCountWithTheBarsEnd()
    {
        WindowFixture f;
        resizeOuter(f, 700, 500);
        const Places before = placesOf(f);
        resizeOuter(f, 820, 500);
        const Places after = placesOf(f);
        // Differences keep the DPI out of the expected values: 820 - 700 = 120 for whatever
        // follows the right edge.
        QCOMPARE(after.editor.width() - before.editor.width(), 120);
        QCOMPARE(after.bar.width() - before.bar.width(), 120);
        QCOMPARE(after.countBox.x() - before.countBox.x(), 120);
        QCOMPARE(after.countLabel.x() - before.countLabel.x(), 120);
        QCOMPARE(after.pageBox, before.pageBox);
        QCOMPARE(after.list.width(), before.list.width());
    }

    // At 1600 twips the editor's width, w - 1670, would be -70, so the earlier places must stay.
    void aNarrowWindowChangesNothing()
    {
        WindowFixture f;
        resizeOuter(f, 600, 450);
        const Places before = placesOf(f);
        resizeOuter(f, twipsToPixels(1600, dpi(f)), 450);
        if (pixelsToTwips(f.window->frameGeometry().width(), dpi(f)) >= 1670)
            QSKIP("the platform keeps the window wider than 1670 twips");
        QCOMPARE(placesOf(f), before);
    }

    // At 1200 twips the list's height, h - 1300, would be -100. The width is still valid, so the
    // editor gains 40 pixels, but the bar and the count keep their old places although the window
    // is wider.
    void aLowWindowOnlyWidensTheEditor()
    {
        WindowFixture f;
        resizeOuter(f, 600, 450);
        const Places before = placesOf(f);
        resizeOuter(f, 640, twipsToPixels(1200, dpi(f)));
        if (pixelsToTwips(f.window->frameGeometry().height(), dpi(f)) >= 1300)
            QSKIP("the platform keeps the window taller than 1300 twips");
        const Places after = placesOf(f);
        QCOMPARE(after.editor.width(), before.editor.width() + 40);
        QCOMPARE(after.editor.height(), before.editor.height());
        QCOMPARE(after.list, before.list);
        QCOMPARE(after.bar, before.bar);
        QCOMPARE(after.countBox, before.countBox);
    }

    void minimiseAndRestoreKeepTheLayout()
    {
        WindowFixture f;
        resizeOuter(f, 640, 480);
        const Places before = placesOf(f);
        f.window->showMinimized();
        QCoreApplication::processEvents();
        f.window->showNormal();
        QCoreApplication::processEvents();
        QCOMPARE(placesOf(f), before);
    }

    void aFrameAddedAfterShowingIsLaidOutAgain()
    {
        // A window manager frames the window after it is shown and then
        // moves it into the frame; the window keeps its size, so only the
        // move tells it that the outer size has grown.
        WindowFixture f;
        resizeOuter(f, 640, 480);
        const Places laidOut = placesOf(f);
        // The editor and the bar are spoiled on purpose: only a new layout pass can make the
        // snapshots equal again, so an ignored move event fails the test.
        f.editor()->resize(10, 10);
        f.window->findChild<QWidget*>(QStringLiteral("Picture2"))->resize(10, 10);
        QMoveEvent move(f.window->pos() + QPoint(1, 20), f.window->pos());
        // sendEvent delivers the event before it returns, so no processEvents is needed; the
        // window itself is not moved.
        QCoreApplication::sendEvent(f.window.get(), &move);
        QCOMPARE(placesOf(f), laidOut);
    }

    void maximisedThePageListWidensAndGoesBackAfter()
    {
        WindowFixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        const int d = dpi(f);
        const Places before = placesOf(f);
        QCOMPARE(before.list.width(), twipsToPixels(1575, d));
        f.window->showMaximized();
        // The window system may apply the new state later, so the test polls before it measures.
        QTRY_VERIFY(f.window->isMaximized());
        QCoreApplication::processEvents();
        const int w = pixelsToTwips(f.window->frameGeometry().width(), d);
        const Places wide = placesOf(f);
        // One fifth of the width counts only above the designed 1575. At 96 DPI a 1920 pixel
        // window is 28800 twips, which gives a list of 5760 twips or 384 pixels.
        if (w / 5 > 1575) {   // the screen is wide enough for it to matter
            QCOMPARE(wide.list.width(), twipsToPixels(w / 5, d));
            QVERIFY(wide.editor.left() >= wide.list.right());
        }
        f.window->showNormal();
        QTRY_VERIFY(!f.window->isMaximized());
        QCoreApplication::processEvents();
        QCOMPARE(placesOf(f).list.width(), twipsToPixels(1575, d));
        QCOMPARE(placesOf(f).editor.topLeft(), QPoint(twipsToPixels(1560, d), 0));
    }

    void opensAtTheDesignedClientSize()
    {
        WindowFixture f;
        const int d = dpi(f);
        const QWidget* client = f.window->centralWidget();
        QCOMPARE(client->height(), twipsToPixels(4515, d));
        QVERIFY(client->width() >= twipsToPixels(6135, d));
        // windowHandle() is the QWindow behind the widget, so this reads the title handed on to
        // the platform, not the widget's own property.
        QCOMPARE(f.window->windowHandle()->title(), QStringLiteral("無題 - Velmora  for HSP"));
        QVERIFY(!f.window->windowIcon().pixmap(32, 32).isNull());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.editor()));
    }

    void everyControlHasAJapaneseAccessibleName()
    {
        WindowFixture f;
        QCOMPARE(f.editor()->accessibleName(), QStringLiteral("本文"));
        QCOMPARE(f.pageNumber()->accessibleName(), QStringLiteral("ページ番号"));
        QCOMPARE(f.pageCount()->accessibleName(), QStringLiteral("総ページ数"));
        QCOMPARE(f.pageList()->accessibleName(), QStringLiteral("ページ一覧"));
    }
};

QTEST_MAIN(LayoutRuleTest)
#include "test_main_window_layout.moc"
