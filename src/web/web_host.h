#pragma once
// The engine's host in a browser: the headless host's surfaces and files
// (the game's files lie in the in-memory file system under the game folder),
// with the text drawn by the browser's fonts, the pictures decoded by the
// browser (MAG by our own decoder), the window shown on a canvas, sounds
// played through Web Audio and the data saves kept in the browser's storage.
//
// In real time the clock is the browser's and the game's window is shown at
// every present; otherwise (the test hook) the clock jumps to every wait as
// in a headless run and the screen is shown once, at the end.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "player/headless_host.h"

namespace velmora::web {

class WebHost : public player::HeadlessHost {
public:
    explicit WebHost(bool realTime);

    // A picture file of the game as the browser decoded it, by the file's bytes.
    void addDecodedPicture(const std::string& fileBytes, player::Canvas picture);
    // Dialogs go here when set (the transcript of the test hook).
    void setDialogHandler(std::function<int(std::string_view, int, std::string_view)> handler)
    {
        dialogHandler_ = std::move(handler);
    }
    // Shows the game's window on the page's canvas.
    void showScreen();

    void createSurface(int id, player::Size size, player::SurfaceKind kind) override;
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
    int dialog(std::string_view message, int type, std::string_view title) override;
    bool soundLoad(int bank, std::string_view file, int mode) override;
    void soundPlay(int bank) override;
    void soundStop() override;
    bool writeFile(std::string_view name, std::string_view bytes) override;

private:
    void touched(int id)
    {
        if (id == 0)
            dirty_ = true;
    }
    std::optional<player::Canvas> decode(std::string_view bytes) const;

    bool realTime_;
    bool dirty_ = true;
    std::map<std::string, player::Canvas> decoded_;   // by the file's bytes
    std::function<int(std::string_view, int, std::string_view)> dialogHandler_;
};

} // namespace velmora::web
