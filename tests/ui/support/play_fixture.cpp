/*
 * Builds the temporary game folder the play-tests run on and drives a player window over it.
 * PlayGame fills the folder with the sample scenario and generated pictures and sounds;
 * PlayFixture turns page texts into a script and opens the window on that folder. From then on a
 * test works by sending clicks or keys and spinning the event loop until the runner reaches the
 * awaited state. open() must have succeeded before the other PlayFixture helpers are used, since
 * all but waitFor() go through the window unchecked.
 */
#include "support/play_fixture.h"

#include <QFile>
#include <QPushButton>

#include "core/files/scenario_file.h"
#include "ui/play/play_host.h"
#include "ui/play/play_panel.h"
#include "ui/play/play_screen.h"
#include "play/play_script.h"
#include "ui/play/play_variable_table.h"
#include "ui/app/qt_text.h"

namespace velmora::testing {
namespace {

} // namespace

// Halves round down: at 640 × 480 the red covers x 0 to 319 and y 0 to 239.
QImage quarteredPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(RoomBlue);
    for (int y = 0; y < size.height() / 2; ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixel(x, y, RoomRed);
    return image;
}

namespace {

QImage mioPicture()
{
    QImage image(160, 320, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int y = 40; y < 280; ++y)
        for (int x = 40; x < 120; ++x)
            image.setPixel(x, y, MioBody);
    return image;
}

// A PCM WAV of a tenth of a second of silence.
QByteArray silentWav()
{
    // Lowest byte first, as RIFF wants its numbers: le(22050, 4) gives 22 56 00 00 in hex.
    auto le = [](quint32 value, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
        return out;
    };
    const quint32 samples = 2205;
    QByteArray data(static_cast<int>(samples * 2), '\0');
    // The RIFF size leaves out its own first 8 bytes: 36 + 4410 = 4446 here.
    return "RIFF" + le(36 + data.size(), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(22050, 4)
           + le(44100, 4) + le(2, 2) + le(16, 2) + "data" + le(data.size(), 4) + data;
}

QByteArray shortMidi()
{
    QByteArray track = QByteArray::fromHex("00903c64" "6080" "3c00" "00ff2f00");
    // The track length is a four-byte field, highest byte first: three zeros and then the size,
    // 12, as one byte. A track over 255 bytes would need more than that last byte.
    return QByteArray::fromHex("4d546864000000060000000100604d54726b") + QByteArray::fromHex("00000000").left(3)
           + static_cast<char>(track.size()) + track;
}

} // namespace

PlayGame::PlayGame()
{
    QFile::copy(QStringLiteral(VELMORA_SOURCE_DIR "/examples/sample.ssf"), scenarioPath());
    quarteredPicture(QSize(640, 480)).save(path(QStringLiteral("room.bmp")), "BMP");
    mioPicture().save(path(QStringLiteral("mio.bmp")), "BMP");
    QImage forest(640, 480, QImage::Format_RGB32);
    forest.fill(ForestGreen);
    forest.save(path(QStringLiteral("forest.bmp")), "BMP");
    writeFile(QStringLiteral("bird.wav"), silentWav());
    writeFile(QStringLiteral("morning.mid"), shortMidi());
}

void PlayGame::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(path(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

std::vector<std::u16string> PlayGame::samplePages() const
{
    auto data = readScenarioFile(scenarioPath().toStdString());
    // Slot 0 stays empty so that page n is at index n; a scenario that cannot be read leaves just
    // this slot.
    std::vector<std::u16string> pages(1);
    if (data)
        pages.insert(pages.end(), data->texts.begin(), data->texts.end());
    return pages;
}

std::vector<std::u16string> pagesOf(const std::vector<std::u16string>& texts)
{
    std::vector<std::u16string> pages(1);
    pages.insert(pages.end(), texts.begin(), texts.end());
    return pages;
}

PlayFixture::~PlayFixture()
{
    // Deleted here because the members go only after this body: the window was given services and
    // the game folder, so it must go first. A window already destroyed leaves the QPointer null,
    // and the delete does nothing.
    delete window.data();
}

bool PlayFixture::open(const std::vector<std::u16string>& pages, PlayWindowOptions options)
{
    PlayScript script = buildPlayScript(pages);
    if (!script.generation.ok)
        return false;
    // Set over whatever the caller passed; the other options are kept.
    options.silent = true;
    options.virtualClock = true;
    window = new PlayWindow(std::move(script), game.folder(), services, options);
    window->show();
    return QTest::qWaitForWindowExposed(window.data());
}

bool PlayFixture::waitFor(PlayState state, int timeoutMs) const
{
    // The window is tested on each round, as it may be destroyed while the event loop spins.
    return QTest::qWaitFor([&] { return window && runner().state() == state; }, timeoutMs);
}

bool PlayFixture::clickButton(const QString& caption) const
{
    for (auto* button : window->screen()->findChildren<QPushButton*>()) {
        if (button->text() == caption) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

bool PlayFixture::startInWindow() const
{
    return waitFor(PlayState::WaitingForButton) && clickButton(QStringLiteral("ウインドウ"))
           && waitFor(PlayState::WaitingForKey);
}

bool PlayFixture::tap(Qt::Key key) const
{
    // Counted before the key is sent: the runner may still be in the old key wait just afterwards,
    // so the state alone would not show that the key had moved the game on.
    int waits = runner().keyWaitCount();
    QTest::keyClick(window->screen(), key);
    return QTest::qWaitFor(
        [&] { return runner().keyWaitCount() > waits && runner().state() == PlayState::WaitingForKey; }, 5000);
}

QImage PlayFixture::screen() const
{
    return window->host().screenImage();
}

QString PlayFixture::variable(const QString& name) const
{
    PlayVariableTable* table = window->panel()->variables();
    // Refreshed before the lookup, so that row and text are the current ones.
    window->panel()->refresh();
    int row = table->rowOf(name);
    return row < 0 ? QStringLiteral("(none)") : table->item(row, 1)->text();
}

} // namespace velmora::testing
