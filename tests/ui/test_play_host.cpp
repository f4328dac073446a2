// The Qt host of the engine on its own: names of the game folder, sound
// calls handed to the sound slots with the folder's paths, keys tapped
// between two reads, and text in the colour given.
#include <QtTest>

#include "core/text/cp932.h"
#include "player/media_cache.h"
#include "support/scripted_ui_services.h"
#include "ui/play/play_game_folder.h"
#include "ui/play/play_host.h"
#include "ui/play/play_keys.h"
#include "ui/app/qt_text.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Calls the Qt host directly, with no script or engine running, and compares what comes out: a
// resolved path, a log of sound calls, a key's state, a surface's pixels or the reason for a
// refusal. LoggingSound takes the place of the sound slots; the host owns it, while the list it
// writes to stays with the test, which reads it once the calls are made. Each test builds its own
// objects, so no state passes from one to the next.
class LoggingSound : public PlaySound {
public:
    // The list is held by reference, so a test declares it before the host that owns this object;
    // locals are destroyed in reverse order.
    explicit LoggingSound(QStringList& log) : log_(log) {}
    bool load(int slot, const QString& path, bool loop) override
    {
        // The slot fills %1 first, then the two-string arg() fills %2 and %3 in one pass, so a
        // percent sign in the path is not taken for a placeholder.
        log_ << u"load %1 %2%3"_qs.arg(slot).arg(path, loop ? u" loop"_qs : QString());
        // Every file is accepted here, so a false from soundLoad() is the host's own refusal.
        return true;
    }
    void play(int slot) override { log_ << u"play %1"_qs.arg(slot); }
    void stopAll() override { log_ << u"stop"_qs; }

private:
    QStringList& log_;
};

std::string cp932(const QString& text)
{
    std::string bytes;
    encodeCp932(toU16(text), bytes);
    return bytes;
}

} // namespace

class TestPlayHost : public QObject {
    Q_OBJECT

private slots:
    void namesStayInTheGameFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << u"room.bmp"_qs << u"/game/room.bmp"_qs;
        QTest::newRow("japanese") << u"部屋.bmp"_qs << u"/game/部屋.bmp"_qs;
        QTest::newRow("sub-folder with a backslash") << u"bgm\\town.mid"_qs << u"/game/bgm/town.mid"_qs;
        QTest::newRow("parent") << u"..\\secret.txt"_qs << QString();
        // "a/.." leads back to the game folder and the second ".." to its parent, so a name can
        // leave the folder without starting with "..".
        QTest::newRow("parent inside") << u"a/../../x"_qs << QString();
        QTest::newRow("absolute") << u"/etc/passwd"_qs << QString();
        QTest::newRow("drive") << u"C:\\save1"_qs << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void namesStayInTheGameFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // The test creates no /game, so a path is expected even where no file exists; an empty
        // string means the name was refused.
        QCOMPARE(PlayGameFolder(u"/game"_qs).resolve(cp932(name)), expected);
    }

    void soundCallsUseTheFolderAndTheLoopMode()
    {
        QStringList log;
        ScriptedUiServices services;
        PlayHost host(PlayGameFolder(u"/game"_qs), services, nullptr, std::make_unique<LoggingSound>(log), {});
        host.soundStop();
        // The last argument is the loop mode: 1 puts " loop" in the log, 0 adds nothing.
        host.soundLoad(2, "town.mid", 1);
        host.soundPlay(2);
        host.soundLoad(1, "door.wav", 0);
        host.soundPlay(1);
        QCOMPARE(log, (QStringList{u"stop"_qs, u"load 2 /game/town.mid loop"_qs, u"play 2"_qs,
                                   u"load 1 /game/door.wav"_qs, u"play 1"_qs}));
    }

    void aTapIsReadOnce()
    {
        PlayKeys keys;
        keys.press(32);
        keys.release(32);   // let go before the game looked
        QVERIFY(keys.read(32));
        // The first read used up the tap, so a short press counts once, neither lost nor repeated.
        QVERIFY(!keys.read(32));
        keys.press(49);     // held: down at every read
        QVERIFY(keys.read(49));
        QVERIFY(keys.read(49));
        keys.release(49);
        QVERIFY(!keys.read(49));
        // These are Windows virtual key codes: F1 is 112, so F9 is 112 + 8 = 120, and a digit has
        // its ASCII code, 57 for 9. The letter A gives 0.
        QCOMPARE(virtualKeyOf(Qt::Key_F9), 120);
        QCOMPARE(virtualKeyOf(Qt::Key_9), 57);
        QCOMPARE(virtualKeyOf(Qt::Key_A), 0);
    }

    void textTakesExactlyItsColour()
    {
        ScriptedUiServices services;
        QStringList log;
        PlayHost host(PlayGameFolder(QString()), services, nullptr, std::make_unique<LoggingSound>(log), {});
        host.createSurface(0, {200, 40}, player::SurfaceKind::Window);
        player::FontSpec font{cp932(u"ＭＳ 明朝"_qs), 20, 0};
        host.drawText(0, 5, 5, cp932(u"漢字テキスト"_qs), font, player::Rgb{10, 200, 30}, 0);
        QImage image = host.screenImage();
        int text = 0;
        int other = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                QRgb pixel = image.pixel(x, y);
                text += pixel == qRgb(10, 200, 30);
                other += pixel != qRgb(10, 200, 30) && pixel != qRgb(255, 255, 255);
            }
        // Without this lower bound an empty surface would pass the next check too.
        QVERIFY(text > 40);
        QCOMPARE(other, 0);   // no smoothing: no blend of text and paper
        player::Size extent = host.textExtent(cp932(u"漢字テキスト"_qs), font);
        // Six characters at size 20 are about 120 wide; the bound of 90 allows narrower glyphs but
        // not a half-width measure of 60.
        QVERIFY(extent.width >= 6 * 15 && extent.height >= 20);
    }

    // A background loaded on every pass is read and decoded once; a folder
    // or a name outside the game is refused with its reason, and a sound
    // over the cap never reaches the sound slots.
    void picturesAreDecodedOnceAndRefusalsAreNamed()
    {
        QTemporaryDir dir;
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(qRgb(0, 0, 255));
        QVERIFY(picture.save(dir.filePath(u"room.bmp"_qs)));
        QVERIFY(QDir(dir.path()).mkdir(u"folder.bmp"_qs));
        QFile huge(dir.filePath(u"huge.wav"_qs));
        // resize() makes the file one byte longer than the cap without writing its contents.
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(player::MaxSoundFileBytes) + 1));
        huge.close();
        ScriptedUiServices services;
        QStringList log;
        PlayHost host(PlayGameFolder(dir.path()), services, nullptr, std::make_unique<LoggingSound>(log), {});
        for (int pass = 0; pass < 20; ++pass)
            QCOMPARE(host.loadPicture(0, "room.bmp", 0, 0, 0), (std::optional<player::Size>(player::Size{4, 3})));
        QCOMPARE(host.pictureDecodes(), std::size_t{1});
        QVERIFY(!host.loadPicture(0, "folder.bmp", 0, 0, 0));
        QCOMPARE(host.fileProblem("folder.bmp"), std::u16string(u"ファイルではなくフォルダーです"));
        // room.bmp does exist inside the folder, so the reason checked next must be about the
        // place, not a missing file.
        QVERIFY(!host.loadPicture(0, "../room.bmp", 0, 0, 0));
        QCOMPARE(host.fileProblem("../room.bmp"), std::u16string(u"ゲームのフォルダーの外を指しています"));
        QVERIFY(!host.soundLoad(1, "huge.wav", 0));
        QVERIFY(host.fileProblem("huge.wav").starts_with(u"大きすぎます"));
        QVERIFY(log.isEmpty());
    }
};

QTEST_MAIN(TestPlayHost)
#include "test_play_host.moc"
