// The player window on the sample scenario: the start-up window, the game
// screen's pixels after colours, pictures, characters and text, keys sent to
// the window, the fonts, and the zoom.
#include <QPushButton>
#include <QtTest>

#include "support/play_fixture.h"
#include "ui/play/play_fonts.h"
#include "ui/play/play_screen.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// How many pixels of the rectangle have exactly this colour.
int countColour(const QImage& image, QRect area, QRgb colour)
{
    // Both loops include the last row and column, because bottom() is top + height - 1: a height
    // of 10 from 0 covers rows 0 to 9. The rectangle must lie inside the image.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

} // namespace

// Every test opens the sample pages in a fresh PlayFixture, passes the start-up window and sends
// keys to the screen as a player would. Drawing is checked by single pixels on both sides of an
// edge and by counting text-coloured pixels in a strip, so the shapes of the letters do not
// matter. The place reached in the script is checked through the runner's origin, a page and a
// line within it.
class TestPlayWindow : public QObject {
    Q_OBJECT

private slots:
    void startUpWindowHasTheTwoButtons()
    {
        PlayFixture f;
        QVERIFY(f.open(f.game.samplePages()));
        QVERIFY(f.waitFor(PlayState::WaitingForButton));
        // Before a button is chosen, the screen has the small size of the start-up window; it
        // grows to 640 × 480 only afterwards.
        QCOMPARE(f.screen().size(), QSize(215, 50));
        QStringList captions;
        QList<QRect> places;
        // Captions and places are collected in the same pass, so equal positions in the two lists
        // belong to the same button.
        for (auto* button : f.window->screen()->findChildren<QPushButton*>()) {
            captions << button->text();
            places << button->geometry();
        }
        QCOMPARE(captions, (QStringList{QStringLiteral("全画面"), QStringLiteral("ウインドウ")}));
        // The buttons touch: the first starts at 8 and is 100 wide, so the second starts at 108.
        QCOMPARE(places, (QList<QRect>{QRect(8, 10, 100, 32), QRect(108, 10, 100, 32)}));
        QVERIFY(f.clickButton(QStringLiteral("ウインドウ")));
        QVERIFY(f.waitFor(PlayState::WaitingForKey));
        QCOMPARE(f.screen().size(), QSize(640, 480));
        // The buttons must be gone and not merely hidden, as findChildren would list hidden ones
        // too.
        QVERIFY(f.window->screen()->findChildren<QPushButton*>().isEmpty());
    }

    void firstPageDrawsPictureCharacterAndText()
    {
        PlayFixture f;
        QVERIFY(f.open(f.game.samplePages()));
        QVERIFY(f.startInWindow());
        QImage screen = f.screen();
        // room.bmp (320 × 240) stretched to 640 × 480: its red quarter is now 320 × 240.
        screen.save(QStringLiteral("/tmp/play_first.png"));
        // The last red pixel and, below, the first blue one, so a stretch that is off by one pixel
        // shows.
        QCOMPARE(screen.pixel(319, 239), RoomRed);
        QCOMPARE(screen.pixel(320, 240), RoomBlue);
        QCOMPARE(screen.pixel(639, 479), RoomBlue);
        // mio.bmp at 400,120: its body covers the room, its black border does not.
        QCOMPARE(screen.pixel(400 + 80, 120 + 160), MioBody);
        // Black in the character's picture counts as transparent. This point lies right of x 320,
        // so the room behind it is blue.
        QCOMPARE(screen.pixel(400 + 5, 120 + 5), RoomBlue);
        QCOMPARE(screen.pixel(400 + 159, 120 + 319), RoomBlue);
        // The text is black from the cursor at 10,10, in the 16-pixel font.
        QVERIFY(countColour(screen, QRect(10, 10, 300, 16), qRgb(0, 0, 0)) > 50);
        // Nothing black above row 10 or left of column 10: the text starts at the cursor and not
        // before it.
        QCOMPARE(countColour(screen, QRect(0, 0, 640, 10), qRgb(0, 0, 0)), 0);
        QCOMPARE(countColour(screen, QRect(0, 10, 10, 16), qRgb(0, 0, 0)), 0);
        QCOMPARE(f.runner().printed().value(0), QStringLiteral("　朝の光が窓から差し込んでいる。"));
    }

    void choiceLeadsToThePageWithItsColours()
    {
        PlayFixture f;
        QVERIFY(f.open(f.game.samplePages()));
        QVERIFY(f.startInWindow());
        QVERIFY(f.tap(Qt::Key_Space));   // the pause, then the pseudo page break
        QVERIFY(f.tap(Qt::Key_Space));
        QCOMPARE(f.runner().origin(), (ScriptLineOrigin{1, 17}));   // ***選択肢X2***
        QVERIFY(f.tap(Qt::Key_2));
        QCOMPARE(f.runner().origin().page, 3);
        QCOMPARE(f.runner().printed().last(), QStringLiteral("町はにぎやかで、市場には人があふれている。"));
        QImage screen = f.screen();
        // 自作色(200；220；255) fills the page, 青 draws the text.
        QCOMPARE(screen.pixel(600, 400), qRgb(200, 220, 255));
        QVERIFY(countColour(screen, QRect(10, 10, 400, 16), qRgb(0, 0, 255)) > 50);
        // No blue from row 40 down: the page has written only near its top, and the fill is not
        // mistaken for text colour.
        QCOMPARE(countColour(screen, QRect(0, 40, 640, 440), qRgb(0, 0, 255)), 0);
    }

    void escapeAsksBeforeEnding_data()
    {
        QTest::addColumn<bool>("end");
        QTest::newRow("end") << true;
        QTest::newRow("go on") << false;
    }

    void escapeAsksBeforeEnding()
    {
        QFETCH(bool, end);
        PlayFixture f;
        QVERIFY(f.open(f.game.samplePages()));
        QVERIFY(f.startInWindow());
        // The answer has to be queued before the key is pressed, since the question comes up as a
        // result of that key.
        f.services.okCancelAnswers.enqueue(end);
        QTest::keyClick(f.window->screen(), Qt::Key_Escape);
        QTRY_COMPARE(f.services.of(ShownBox::OkCancel).size(), 1);
        QCOMPARE(f.services.of(ShownBox::OkCancel)[0].text, QStringLiteral("終了しますか?"));
        QCOMPARE(f.services.of(ShownBox::OkCancel)[0].title, QStringLiteral("終了の確認"));
        if (end) {
            QVERIFY(f.waitFor(PlayState::Ended));
            // An ended game takes no more keys, so the rest applies only to the refused question.
            return;
        }
        QVERIFY(f.tap(Qt::Key_Space));   // the same game goes on
        QCOMPARE(f.runner().origin(), (ScriptLineOrigin{1, 11}));
    }

    void missingFontIsSaidOnce()
    {
        PlayFixture f;
        QVERIFY(f.open(f.game.samplePages()));
        QVERIFY(f.startInWindow());
        // Play goes on past the first pause before counting, so a notice repeated along the way
        // would push the count above 1.
        QVERIFY(f.tap(Qt::Key_Space));
        const QString face = QStringLiteral("ＭＳ ゴシック");
        int said = 0;
        // Only the first ten characters are compared, so a notice counts whatever follows them.
        for (const QString& notice : f.window->notices())
            said += notice.startsWith(missingFontNotice(face, QString()).left(10));
        QCOMPARE(said, 1);
    }

    void zoomDoublesTheScreen()
    {
        PlayFixture f;
        QVERIFY(f.open(f.game.samplePages(), PlayWindowOptions{.zoom = 2}));
        QVERIFY(f.startInWindow());
        // The window may take its new size a little later, and a picture taken before that would
        // have the wrong measures.
        QTRY_COMPARE(f.window->screen()->size(), QSize(1280, 960));
        QImage shot = f.window->screen()->grab().toImage();
        // At zoom 2 each game pixel covers 2 × 2: 639, 479 falls on 319, 239, the last red pixel,
        // and 640, 480 on 320, 240, the first blue one.
        QCOMPARE(shot.pixel(639, 479), RoomRed);
        QCOMPARE(shot.pixel(640, 480), RoomBlue);
    }
};

// Widgets need an application object, which this main function creates before the tests run. The
// moc file is included after it because the Q_OBJECT class is defined here and not in a header.
QTEST_MAIN(TestPlayWindow)
#include "test_play_window.moc"
