// Windows, drawing and text. The state of each window lives in the engine;
// the host only draws what it is told.
#include <algorithm>

#include "player/commands.h"
#include "player/engine.h"
#include "core/text/script_lexer.h"

namespace velmora::player {

namespace {

constexpr int kMaxSurfaceSide = 4096;

Size surfaceSize(Engine& e, const Stmt& s)
{
    int w = e.intParam(s, 1, 640);
    int h = e.intParam(s, 2, 480);
    if (w <= 0 || h <= 0 || w > kMaxSurfaceSide || h > kMaxSurfaceSide)
        e.fail(2, u"ウィンドウの大きさが正しくありません", std::to_string(w) + "," + std::to_string(h));
    return {w, h};
}

int windowId(Engine& e, const Stmt& s)
{
    int id = e.intParam(s, 0, 0);
    if (id < 0 || id >= kWindowCount)
        e.fail(3, u"ウィンドウ ID が正しくありません", std::to_string(id));
    return id;
}

void makeSurface(Engine& e, const Stmt& s, SurfaceKind kind)
{
    int id = windowId(e, s);
    Size size = surfaceSize(e, s);
    e.resetWindow(id, size, kind);
    e.host().createSurface(id, size, kind);
    e.state().current = id;
    e.chargePixels(static_cast<std::int64_t>(size.width) * size.height);
}

// The pixels a drawing of w x h touches on the current surface, for the
// engine's work count: never more than the surface holds.
std::int64_t pixelsDrawn(Engine& e, std::int64_t w, std::int64_t h)
{
    const Size size = e.window().size;
    const std::int64_t area = static_cast<std::int64_t>(size.width) * size.height;
    return std::min(std::max<std::int64_t>(w, 0) * std::max<std::int64_t>(h, 0), area);
}

std::u16string pictureProblem(Engine& e, std::string_view file)
{
    const auto problem = e.host().fileProblem(file);
    return problem.empty() ? u"画像ファイルが見つからないか、読めません" : u"画像ファイルを読めません（" + problem + u"）";
}

int existingWindow(Engine& e, int id)
{
    if (!e.windowById(id))
        e.fail(3, u"ウィンドウ ID が正しくありません", std::to_string(id));
    return id;
}

// Characters for slow text: a double-byte character counts as one.
int characterCount(std::string_view text)
{
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++n)
        if (isLeadByte(text[i]) && i + 1 < text.size())
            ++i;
    return n;
}

} // namespace

void cmdScreen(Engine& e, const Stmt& s) { makeSurface(e, s, SurfaceKind::Window); }
void cmdBuffer(Engine& e, const Stmt& s) { makeSurface(e, s, SurfaceKind::Buffer); }
void cmdBgscr(Engine& e, const Stmt& s) { makeSurface(e, s, SurfaceKind::BorderlessWindow); }

void cmdGsel(Engine& e, const Stmt& s)
{
    int id = existingWindow(e, e.intParam(s, 0, 0));
    e.state().current = id;
    int mode = e.intParam(s, 1, 0);
    if (mode != 0)
        e.host().showSurface(id, mode);
}

void cmdChgdisp(Engine& e, const Stmt& s)
{
    e.state().stat = e.host().changeDisplay(e.intParam(s, 0, 0), Size{e.intParam(s, 1, 640), e.intParam(s, 2, 480)});
}

void cmdGmode(Engine& e, const Stmt& s)
{
    WindowState& w = e.window();
    w.gmode = e.intParam(s, 0, 0);
    w.gx = e.intParam(s, 1, 32);
    w.gy = e.intParam(s, 2, 32);
}

void cmdPos(Engine& e, const Stmt& s)
{
    WindowState& w = e.window();
    w.cx = e.intParam(s, 0, w.cx);
    w.cy = e.intParam(s, 1, w.cy);
}

void cmdColor(Engine& e, const Stmt& s)
{
    // Windows keeps the low byte of each component: 300 gives 44, -5 gives 251.
    auto component = [&](std::size_t n) { return static_cast<std::uint8_t>(e.intParam(s, n, 0) & 0xFF); };
    e.window().colour = Rgb{component(0), component(1), component(2)};
}

void cmdBoxf(Engine& e, const Stmt& s)
{
    // Both corners are filled: boxf 0,0,640,480 covers 641 x 481 pixels.
    WindowState& w = e.window();
    int x1 = e.intParam(s, 0, 0), y1 = e.intParam(s, 1, 0);
    int x2 = e.intParam(s, 2, w.size.width), y2 = e.intParam(s, 3, w.size.height);
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    e.host().fillRect(e.state().current, x1, y1, x2 - x1 + 1, y2 - y1 + 1, w.colour);
    e.chargePixels(pixelsDrawn(e, std::int64_t{x2} - x1 + 1, std::int64_t{y2} - y1 + 1));
}

void cmdLine(Engine& e, const Stmt& s)
{
    WindowState& w = e.window();
    int x = e.intParam(s, 0, 0), y = e.intParam(s, 1, 0);
    int sx = e.intParam(s, 2, w.cx), sy = e.intParam(s, 3, w.cy);
    e.host().drawLine(e.state().current, sx, sy, x, y, w.colour);
    w.cx = x;
    w.cy = y;
}

void cmdPicload(Engine& e, const Stmt& s)
{
    std::string file = e.stringParam(s, 0);
    int mode = e.intParam(s, 1, 0);
    int id = e.state().current;
    WindowState& w = e.window();
    auto size = e.host().loadPicture(id, file, mode == 1 ? 1 : 0, w.cx, w.cy);
    if (!size)
        e.fail(13, pictureProblem(e, file), file);
    e.chargePixels(static_cast<std::int64_t>(size->width) * size->height);
    if (mode != 1) {
        // Mode 0 makes the window anew at the picture's size.
        SurfaceKind kind = w.kind;
        e.resetWindow(id, *size, kind);
    }
}

void cmdGzoom(Engine& e, const Stmt& s)
{
    WindowState& w = e.window();
    int dw = e.intParam(s, 0, w.size.width), dh = e.intParam(s, 1, w.size.height);
    int src = existingWindow(e, e.intParam(s, 2, 0));
    int sx = e.intParam(s, 3, 0), sy = e.intParam(s, 4, 0);
    int sw = e.intParam(s, 5, w.gx), sh = e.intParam(s, 6, w.gy);
    e.host().zoom(e.state().current, w.cx, w.cy, dw, dh, src, sx, sy, sw, sh);
    e.chargePixels(pixelsDrawn(e, dw, dh));
}

void cmdGcopy(Engine& e, const Stmt& s)
{
    // gmode 2 leaves out black source pixels; the blending modes 3..6 are not
    // used by generated scripts and copy as mode 0 here.
    WindowState& w = e.window();
    int src = existingWindow(e, e.intParam(s, 0, 0));
    int sx = e.intParam(s, 1, 0), sy = e.intParam(s, 2, 0);
    int cw = e.intParam(s, 3, w.gx), ch = e.intParam(s, 4, w.gy);
    e.host().copy(e.state().current, w.cx, w.cy, src, sx, sy, cw, ch, w.gmode == 2);
    e.chargePixels(pixelsDrawn(e, cw, ch));
}

void cmdTitle(Engine& e, const Stmt& s)
{
    std::string title = e.stringParam(s, 0);
    e.host().setTitle(e.state().current, title);
    if (e.listener())
        e.listener()->titleSet(title);
}

void cmdFont(Engine& e, const Stmt& s)
{
    FontSpec f;
    f.face = e.stringParam(s, 0);
    f.size = e.intParam(s, 1, 12);
    f.style = e.intParam(s, 2, 0);
    e.window().font = f;
    e.state().stat = 0;
}

void cmdPrint(Engine& e, const Stmt& s)
{
    // Each part between CR (CR LF) is drawn at the position, which then moves
    // down by the line's height; x stays. No wrapping. A lone LF is no break.
    std::string text = e.stringParam(s, 0);
    int id = e.state().current;
    WindowState& w = e.window();
    std::size_t start = 0;
    for (;;) {
        std::size_t cr = text.find('\r', start);
        std::string_view part(text.data() + start, (cr == std::string::npos ? text.size() : cr) - start);
        if (!part.empty())
            e.host().drawText(id, w.cx, w.cy, part, w.font, w.colour, w.textSpeed);
        Size extent = e.host().textExtent(part.empty() ? std::string_view(" ") : part, w.font);
        if (!part.empty())
            e.chargePixels(pixelsDrawn(e, extent.width, extent.height));
        w.cy += std::max(extent.height, w.objMinHeight);
        if (cr == std::string::npos)
            break;
        start = cr + 1 < text.size() && text[cr + 1] == '\n' ? cr + 2 : cr + 1;
        if (start >= text.size())
            break;
    }
    if (e.listener())
        e.listener()->textPrinted(id, text);
    // Slow text: the script goes on once the whole text is out.
    if (w.textSpeed > 0)
        e.waitUntil(e.host().clockMs() + static_cast<std::int64_t>(w.textSpeed) * characterCount(text));
}

void cmdText(Engine& e, const Stmt& s) { e.window().textSpeed = std::max(0, e.intParam(s, 0, 0)); }

} // namespace velmora::player
