// The game screen on a screen with two device pixels per logical pixel: the
// 640 × 480 picture covers 1280 × 960 device pixels, each game pixel a sharp
// 2 × 2 block, at zoom 1 (and 2 × 2 logical pixels at zoom 2).
#include <QApplication>
#include <QtTest>

#include "support/play_fixture.h"
#include "ui/play/play_screen.h"

using namespace velmora;
using namespace velmora::testing;

class TestPlayHiDpi : public QObject {
    Q_OBJECT

private slots:
    void screenIsScaledByWholePixels_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::newRow("1x") << 1;
        QTest::newRow("2x") << 2;
    }

    void screenIsScaledByWholePixels()
    {
        QFETCH(int, zoom);
        PlayFixture f;
        QVERIFY(f.open(f.game.samplePages(), PlayWindowOptions{.zoom = zoom}));
        QVERIFY(f.startInWindow());
        QTRY_COMPARE(f.window->screen()->size(), QSize(640, 480) * zoom);
        QImage shot = f.window->screen()->grab().toImage();
        QCOMPARE(shot.devicePixelRatio(), 2.0);
        int scale = 2 * zoom;
        QCOMPARE(shot.size(), QSize(640, 480) * scale);
        // room.bmp's red quarter ends at game pixel (319, 239), with no blend at its edge.
        QCOMPARE(shot.pixel(320 * scale - 1, 240 * scale - 1), RoomRed);
        QCOMPARE(shot.pixel(320 * scale, 240 * scale), RoomBlue);
        QCOMPARE(shot.pixel(320 * scale, 240 * scale - 1), RoomBlue);
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestPlayHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_play_hidpi.moc"
