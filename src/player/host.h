#pragma once
// Everything the play-test engine needs from the outside world. The engine
// keeps the HSP state of every window (position, colour, font, copy mode, size)
// itself and hands the host fully specified drawing operations, so a host only
// has to keep pixels. The headless host (headless_host.h) keeps them in memory;
// the editor's window implements the same interface with Qt.
//
// Texts (file names, captions, printed strings) are passed as the script's own
// CP932 bytes; a host decodes them with core/text/cp932.h where it shows them.
// Coordinates are pixels of the surface, (0,0) top left. Surface ids are the
// HSP window ids 0..31.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::player {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

struct FontSpec {
    std::string face;   // CP932; empty for the default face
    int size = 12;      // character height in pixels
    int style = 0;      // 1 bold, 2 italic, 4 underline, 8 strike-out
    bool operator==(const FontSpec&) const = default;
};

enum class SurfaceKind { Window, BorderlessWindow, Buffer };

class Host {
public:
    virtual ~Host() = default;

    // --- Surfaces. createSurface makes (or remakes) a white w x h surface.
    virtual void createSurface(int id, Size size, SurfaceKind kind) = 0;
    // gsel with mode -1 hide, 1 show and activate, 2 show topmost.
    virtual void showSurface(int id, int mode) {}
    // Loads a picture file of the game folder. mode 0: the surface becomes the
    // picture's size with the picture at (0,0); mode 1: the picture is drawn at
    // (x,y) without resizing. Returns the picture's size, or nothing when the
    // file is missing or unreadable (the engine then stops with an error).
    virtual std::optional<Size> loadPicture(int id, std::string_view file, int mode, int x, int y) = 0;
    // Caption of a window.
    virtual void setTitle(int id, std::string_view title) {}
    // chgdisp; returns the value for stat (0 done, 1 resolution only, 2 failed).
    virtual int changeDisplay(int mode, Size size) { return 0; }
    // The desktop size (dispx, dispy).
    virtual Size displaySize() const { return {1024, 768}; }

    // --- Drawing, each clipped to the surface.
    // Fills the w x h rectangle at (x,y).
    virtual void fillRect(int id, int x, int y, int w, int h, Rgb colour) = 0;
    // A line from (x0,y0) to (x1,y1), the end point not drawn (as GDI's LineTo).
    virtual void drawLine(int id, int x0, int y0, int x1, int y1, Rgb colour) = 0;
    // One line of text (no line breaks) with its top left at (x,y), transparent
    // background. msPerChar > 0 asks for slow text; the engine waits afterwards.
    virtual void drawText(int id, int x, int y, std::string_view text, const FontSpec& font, Rgb colour,
                          int msPerChar) = 0;
    // Width and height one line of text takes in that font.
    virtual Size textExtent(std::string_view text, const FontSpec& font) = 0;
    // Copies w x h from (sx,sy) of src to (dx,dy) of dst; skipBlack leaves the
    // destination where the source pixel is (0,0,0) (gmode 2).
    virtual void copy(int dst, int dx, int dy, int src, int sx, int sy, int w, int h, bool skipBlack) = 0;
    // Stretches sw x sh from (sx,sy) of src onto dw x dh at (dx,dy) of dst, nearest pixel.
    virtual void zoom(int dst, int dx, int dy, int dw, int dh, int src, int sx, int sy, int sw, int sh) = 0;

    // --- Time. present shows the current picture of the visible surfaces (a
    // yield point). clockMs is a monotonic clock in milliseconds. waitUntil
    // returns true once the clock has reached targetMs (a headless host
    // advances its virtual clock and returns true at once); a host driven by an
    // event loop may return false, and the engine then yields and retries.
    virtual void present() {}
    virtual std::int64_t clockMs() = 0;
    virtual bool waitUntil(std::int64_t targetMs) = 0;

    // --- Input. True while the key with that Windows virtual-key code (or mouse
    // button 1..2) is held down.
    virtual bool keyDown(int code) = 0;
    // A message box: type 0/1 OK (returns 1), type 2/3 Yes/No (returns 6 or 7).
    virtual int dialog(std::string_view message, int type, std::string_view title) = 0;
    // stop with buttons on screen: the index of the button the player clicks,
    // or -1 when none will ever be clicked (the run then ends).
    virtual int chooseButton(const std::vector<std::string>& captions) = 0;

    // --- Sound. sndload: false when the file is missing and the load must fail
    // (an in-memory WAV); other media fail silently at play time.
    virtual bool soundLoad(int bank, std::string_view file, int mode) { return true; }
    virtual void soundPlay(int bank) {}
    virtual void soundStop() {}

    // Why the last loadPicture or soundLoad of file failed, in Japanese words
    // ("ゲームのフォルダーの外を指しています", "大きすぎます (…)"); empty when
    // the file is simply missing or unreadable.
    virtual std::u16string fileProblem(std::string_view file) const { return {}; }

    // --- Files of the game folder (bsave, bload, exist, and pictures).
    virtual std::optional<std::string> readFile(std::string_view name) = 0;
    virtual bool writeFile(std::string_view name, std::string_view bytes) = 0;
};

} // namespace velmora::player
