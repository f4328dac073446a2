#pragma once
// The play-test engine's host in the editor: surfaces as canvases (the same
// pixel rules as the headless host), text rasterised by Qt, a real clock (or
// a virtual one for replays), keys from the player window, dialogs through
// UiServices, sound through PlaySound and files in the game's folder.
#include <QElapsedTimer>
#include <QImage>
#include <functional>
#include <map>
#include <memory>

#include "player/canvas.h"
#include "player/host.h"
#include "player/media_cache.h"
#include "ui/play/play_fonts.h"
#include "ui/play/play_game_folder.h"
#include "ui/play/play_keys.h"
#include "ui/play/play_sound.h"

class QWidget;

namespace velmora {

class UiServices;

class PlayHost : public player::Host {
public:
    struct Hooks {
        std::function<void()> presented;                                  // a new picture is ready
        std::function<int(const QStringList& captions)> chooseButton;   // -1: none will be clicked
        std::function<void(const QString&)> notice;                     // a line for the status bar
    };

    PlayHost(PlayGameFolder folder, UiServices& services, QWidget* dialogOwner, std::unique_ptr<PlaySound> sound,
             Hooks hooks);

    // The picture the player sees: the window shown last (the start-up
    // window, then the game screen), with the game's current drawing.
    QImage screenImage() const;
    int screenId() const { return screenId_; }
    const player::Canvas* surface(int id) const;
    PlayKeys& keys() { return keys_; }
    // A virtual clock jumps to every wait at once (replaying a route); the
    // real clock goes on from where the virtual one stopped.
    void setVirtualClock(bool on);
    // Whether present() tells the window (off while replaying).
    void setPresenting(bool on) { presenting_ = on; }

    void createSurface(int id, player::Size size, player::SurfaceKind kind) override;
    void showSurface(int id, int mode) override;
    std::optional<player::Size> loadPicture(int id, std::string_view file, int mode, int x, int y) override;
    void setTitle(int id, std::string_view title) override;
    void fillRect(int id, int x, int y, int w, int h, player::Rgb colour) override;
    void drawLine(int id, int x0, int y0, int x1, int y1, player::Rgb colour) override;
    void drawText(int id, int x, int y, std::string_view text, const player::FontSpec& font, player::Rgb colour,
                  int msPerChar) override;
    player::Size textExtent(std::string_view text, const player::FontSpec& font) override;
    void copy(int dst, int dx, int dy, int src, int sx, int sy, int w, int h, bool skipBlack) override;
    void zoom(int dst, int dx, int dy, int dw, int dh, int src, int sx, int sy, int sw, int sh) override;
    void present() override;
    std::int64_t clockMs() override;
    bool waitUntil(std::int64_t targetMs) override;
    bool keyDown(int code) override { return keys_.read(code); }
    int dialog(std::string_view message, int type, std::string_view title) override;
    int chooseButton(const std::vector<std::string>& captions) override;
    bool soundLoad(int bank, std::string_view file, int mode) override;
    void soundPlay(int bank) override;
    void soundStop() override;
    std::optional<std::string> readFile(std::string_view name) override;
    bool writeFile(std::string_view name, std::string_view bytes) override;
    std::u16string fileProblem(std::string_view file) const override;

    QString title() const { return title_; }
    // Pictures read and decoded so far (each file once per play-test).
    std::size_t pictureDecodes() const { return pictures_.decodes(); }

private:
    player::Canvas* canvas(int id);
    // The file's full path, or empty (and the problem noted) for a name that
    // leaves the game folder.
    QString mediaPath(std::string_view file);
    void noteProblem(std::string_view file, std::u16string problem);

    PlayGameFolder folder_;
    UiServices& services_;
    QWidget* dialogOwner_;
    std::unique_ptr<PlaySound> sound_;
    Hooks hooks_;
    PlayFonts fonts_;
    PlayKeys keys_;
    std::map<int, player::Canvas> surfaces_;
    int screenId_ = 0;
    QString title_;
    QElapsedTimer clock_;
    std::int64_t clockBase_ = 0;      // virtual time reached before the real clock started
    std::int64_t virtualNow_ = 0;
    bool virtualClock_ = false;
    bool presenting_ = true;
    player::PictureCache pictures_;
    player::SoundCheck sounds_;
    std::string problemFile_;
    std::u16string problem_;
};

// Text of the script (CP932) for the screen; undecodable bytes show as "?".
QString playText(std::string_view bytes);

} // namespace velmora
