#pragma once
// The headless host of the screen at a line: a HeadlessHost that keeps which
// surface the player sees (the window made or shown last, as the play-test
// window shows it) and reads pictures with the play-test's decoders (each
// file decoded once, the cache shared by copies). A window's host derives
// from it to draw text as the play-test window does.
//
// Copying a ScreenHost (or assigning one to the ScreenHost part of a derived
// host) takes a snapshot of everything the game can see.
#include <functional>
#include <string>

#include "player/headless_host.h"
#include "player/picture_codec.h"

namespace velmora::player {

class ScreenHost : public HeadlessHost {
public:
    // decode reads one picture file's bytes (nothing when it cannot).
    using Decode = std::function<std::optional<Canvas>(std::string_view bytes)>;
    explicit ScreenHost(Decode decode = decodePicture);

    // The surface the player sees, or nullptr before the first window.
    const Canvas* screen() const { return surface(screenId_); }
    int screenId() const { return screenId_; }
    // The file of the picture loaded last (CP932, as the script names it).
    const std::string& lastPicture() const { return lastPicture_; }

    void createSurface(int id, Size size, SurfaceKind kind) override;
    void showSurface(int id, int mode) override;
    std::optional<Size> loadPicture(int id, std::string_view file, int mode, int x, int y) override;

private:
    int screenId_ = -1;
    std::string lastPicture_;
};

} // namespace velmora::player
