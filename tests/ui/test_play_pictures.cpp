// Background pictures in the player: every format Qt reads and MAG, each
// stretched from the size its command gives to the 640 × 480 screen.
#include <QBuffer>
#include <QtTest>

#include "../support/mag_writer.h"
#include "support/play_fixture.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Runs one check over four pictures: each is written into the fixture's game folder, a one-page
// script shows it as the background and pauses, and six screen pixels are compared with the
// colours of their quarters. The files are built in memory, and the data rows carry their bytes to
// the test. A last case gives the player a file with a MAG signature but no picture behind it, and
// expects a failure at the script line that names it.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The quartered picture as a 16-colour MAG file: colour 1 blue, colour 2 red.
QByteArray magOf(const QImage& image)
{
    MagPicture picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.palette = {{0, 0, 0}, {qRed(RoomBlue), qGreen(RoomBlue), qBlue(RoomBlue)}, {qRed(RoomRed), qGreen(RoomRed), qBlue(RoomRed)}};
    // Indices go in row by row from the top left; a pixel that is not exactly RoomRed counts as
    // blue.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            picture.indices.push_back(image.pixel(x, y) == RoomRed ? 2 : 1);
    std::string bytes = writeMag(picture);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

class TestPlayPictures : public QObject {
    Q_OBJECT

private slots:
    void backgroundIsStretchedToTheScreen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QImage small = quarteredPicture(QSize(320, 240));
        QTest::newRow("bmp") << QStringLiteral("small.bmp") << encoded(small, "BMP");
        QTest::newRow("png") << QStringLiteral("small.png") << encoded(small, "PNG");
        QTest::newRow("mag") << QStringLiteral("small.mag") << magOf(small);
        QTest::newRow("mag of odd size") << QStringLiteral("odd.mag") << magOf(quarteredPicture(QSize(321, 241)));
    }

    void backgroundIsStretchedToTheScreen()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        PlayFixture f;
        f.game.writeFile(name, bytes);
        // The size in the command has to be the file's own, and the row's name tells which of the
        // two it is.
        QSize size = name.startsWith(u"odd") ? QSize(321, 241) : QSize(320, 240);
        std::u16string line = u"***背景画像：" + name.toStdU16String() + u"；" + QString::number(size.width()).toStdU16String()
                              + u"X" + QString::number(size.height()).toStdU16String() + u"***\r\n***一時停止***\r\n";
        QVERIFY(f.open(pagesOf({line})));
        QVERIFY(f.startInWindow());
        QImage screen = f.screen();
        // The red quarter covers the screen's top left quarter (nearest pixel).
        QCOMPARE(screen.pixel(0, 100), RoomRed);
        // At 320 × 240 each source pixel covers 2 × 2 game pixels: (300, 220) comes from (150,
        // 110), inside the red 160 × 120 quarter, and (340, 260) from (170, 130), past it.
        QCOMPARE(screen.pixel(300, 220), RoomRed);
        QCOMPARE(screen.pixel(340, 260), RoomBlue);
        QCOMPARE(screen.pixel(639, 479), RoomBlue);
        QCOMPARE(screen.pixel(300, 470), RoomBlue);
        QCOMPARE(screen.pixel(630, 20), RoomBlue);
    }

    void pictureNoReaderKnowsStopsTheGame()
    {
        PlayFixture f;
        f.game.writeFile(QStringLiteral("broken.mag"), QByteArray("MAKI02  not really"));
        QVERIFY(f.open(pagesOf({u"***背景画像：broken.mag；320X240***\r\n***一時停止***\r\n"})));
        // The script does not run until a screen mode is chosen, so the broken picture is met only
        // after the click.
        QVERIFY(f.waitFor(PlayState::WaitingForButton));
        QVERIFY(f.clickButton(QStringLiteral("ウインドウ")));
        QVERIFY(f.waitFor(PlayState::Failed));
        // Page and line count from 1, and the picture command is the first line of the only page.
        QCOMPARE(f.runner().engine().error().page, 1);
        QCOMPARE(f.runner().engine().error().pageLine, 1);
    }
};

QTEST_MAIN(TestPlayPictures)
#include "test_play_pictures.moc"
