#pragma once
// A game folder for play-tests and a player window over it, answered by
// ScriptedUiServices, silent and with a virtual clock so waits pass at once.
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "support/scripted_ui_services.h"
#include "ui/play/play_runner.h"
#include "ui/play/play_window.h"

namespace velmora {
inline bool operator==(const ScriptLineOrigin& a, const ScriptLineOrigin& b)
{
    return a.page == b.page && a.line == b.line;
}
} // namespace velmora

namespace velmora::testing {

// The pictures of the sample's folder, each with colours a test can find:
// room.bmp 640 × 480 blue with its top left quarter red, mio.bmp 160 × 320 black
// around a skin-coloured body, forest.bmp 640 × 480 green.
inline constexpr QRgb RoomRed = 0xFFC82828;
inline constexpr QRgb RoomBlue = 0xFF1E3C5A;
inline constexpr QRgb MioBody = 0xFFFAC896;
inline constexpr QRgb ForestGreen = 0xFF147828;

// A blue picture of that size with its top left quarter red.
QImage quarteredPicture(QSize size);

// A temporary game folder holding a copy of examples/sample.ssf and the
// pictures and sounds it names.
class PlayGame {
public:
    PlayGame();
    QString folder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString scenarioPath() const { return path(QStringLiteral("sample.ssf")); }
    // The sample's page texts as the generator takes them (slot 0 empty).
    std::vector<std::u16string> samplePages() const;
    void writeFile(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

// Pages for the generator from CR LF texts, page 1 first.
std::vector<std::u16string> pagesOf(const std::vector<std::u16string>& texts);

struct PlayFixture {
    ScriptedUiServices services;
    PlayGame game;
    QPointer<PlayWindow> window;

    ~PlayFixture();
    // Opens a player on the pages with the game folder; false when the script could not be made.
    bool open(const std::vector<std::u16string>& pages, PlayWindowOptions options = {});
    PlayRunner& runner() const { return window->runner(); }
    // Waits (spinning the event loop) until the runner is in state.
    bool waitFor(PlayState state, int timeoutMs = 5000) const;
    // The start-up window's button with that caption is clicked.
    bool clickButton(const QString& caption) const;
    // Starts the game as ウインドウ and waits for its first key wait.
    bool startInWindow() const;
    // A key tapped on the game screen, then the next key wait awaited.
    bool tap(Qt::Key key) const;
    QImage screen() const;
    QString variable(const QString& name) const;
};

} // namespace velmora::testing
