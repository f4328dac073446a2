/*
 * Draws on a pixel array that is allocated only when a canvas stops being one colour. Operations
 * clip first and then call own() before they write to single pixels, while a fill of the whole
 * canvas drops the array again. Clipped ranges include their start and exclude their end, and are
 * computed in long long so that extreme coordinates do not overflow.
 */
#include "player/canvas.h"

#include <algorithm>
#include <cstdlib>

namespace velmora::player {

Canvas::Canvas(Size size, Rgb fill) : size_(size), colour_(fill) {}

// Does nothing once the pixels exist. A canvas without area has none to store and stays uniform,
// so callers must have clipped to a non-empty range before they index pixels_.
void Canvas::own()
{
    if (uniform() && size_.width > 0 && size_.height > 0)
        pixels_.assign(static_cast<std::size_t>(size_.width) * size_.height, colour_);
}

Rgb Canvas::pixel(int x, int y) const
{
    return inside(x, y) ? at(static_cast<long long>(y) * size_.width + x) : Rgb{};
}

void Canvas::setPixel(int x, int y, Rgb c)
{
    // Setting the colour a uniform canvas already has would change nothing, so it does not cost an
    // allocation.
    if (!inside(x, y) || (uniform() && c == colour_))
        return;
    own();
    pixels_[static_cast<std::size_t>(y) * size_.width + x] = c;
}

void Canvas::fill(int x, int y, int w, int h, Rgb c)
{
    // On a canvas 100 wide, x = -5 with w = 20 covers columns 0 to 14. A negative w or h leaves
    // the range empty.
    long long x0 = std::max(0, x), y0 = std::max(0, y);
    long long x1 = std::min<long long>(size_.width, static_cast<long long>(x) + w);
    long long y1 = std::min<long long>(size_.height, static_cast<long long>(y) + h);
    if (x0 >= x1 || y0 >= y1)
        return;
    // The whole canvas: one colour again.
    if (x0 == 0 && y0 == 0 && x1 == size_.width && y1 == size_.height) {
        colour_ = c;
        // Swapping with an empty vector gives the memory back, which clear() would not do.
        std::vector<Rgb>().swap(pixels_);
        return;
    }
    if (uniform() && c == colour_)
        return;
    own();
    for (long long yy = y0; yy < y1; ++yy)
        std::fill_n(pixels_.begin() + yy * size_.width + x0, x1 - x0, c);
}

void Canvas::line(int x0, int y0, int x1, int y1, Rgb c)
{
    // Clamp far-away end points so a wild line cannot take forever.
    auto clampCoord = [](int v) { return std::clamp(v, -16384, 16384); };
    // With both ends within the limits the loop takes at most 32,768 turns.
    x0 = clampCoord(x0), y0 = clampCoord(y0), x1 = clampCoord(x1), y1 = clampCoord(y1);
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // err weighs the two axes against each other, and a turn may step along both. From (0,0) to
    // (4,2) it sets (0,0), (1,1), (2,1) and (3,2). Equal end points draw nothing.
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        setPixel(x0, y0, c);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::copyFrom(const Canvas& src, int dx, int dy, int sx, int sy, int w, int h, bool skipBlack)
{
    // Reads from a snapshot, since overlapping areas would otherwise pick up pixels this same copy
    // has already written.
    if (&src == this) {
        Canvas copy = src;
        return copyFrom(copy, dx, dy, sx, sy, w, h, skipBlack);
    }
    // Clip to both rectangles first so huge sizes cost nothing.
    long long x0 = std::max({0LL, -static_cast<long long>(dx), -static_cast<long long>(sx)});
    // The bounds are offsets within the copied rectangle, valid on both sides at once. With dx =
    // -3, sx = 2, w = 10 and a source 8 wide, x runs from 3 to 5: source columns 5 to 7 land in
    // columns 0 to 2.
    long long y0 = std::max({0LL, -static_cast<long long>(dy), -static_cast<long long>(sy)});
    long long x1 = std::min({static_cast<long long>(w), static_cast<long long>(size_.width) - dx,
                             static_cast<long long>(src.size_.width) - sx});
    long long y1 = std::min({static_cast<long long>(h), static_cast<long long>(size_.height) - dy,
                             static_cast<long long>(src.size_.height) - sy});
    if (x0 >= x1 || y0 >= y1)
        return;
    // A one-colour source has no pixel array to read, so it must be handled before the loop. Going
    // through fill() can also leave this canvas uniform.
    if (src.uniform()) {
        if (!(skipBlack && src.colour_ == Rgb{}))
            fill(static_cast<int>(dx + x0), static_cast<int>(dy + y0), static_cast<int>(x1 - x0),
                 static_cast<int>(y1 - y0), src.colour_);
        return;
    }
    own();
    for (long long y = y0; y < y1; ++y) {
        for (long long x = x0; x < x1; ++x) {
            Rgb p = src.pixels_[(sy + y) * src.size_.width + sx + x];
            if (skipBlack && p == Rgb{})
                continue;
            pixels_[(dy + y) * size_.width + dx + x] = p;
        }
    }
}

void Canvas::zoomFrom(const Canvas& src, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh)
{
    if (&src == this) {
        Canvas copy = src;
        return zoomFrom(copy, dx, dy, dw, dh, sx, sy, sw, sh);
    }
    // Besides skipping empty targets, this keeps the divisions below from dividing by zero.
    if (dw <= 0 || dh <= 0)
        return;
    long long x0 = std::max(0, dx), y0 = std::max(0, dy);
    long long x1 = std::min<long long>(size_.width, static_cast<long long>(dx) + dw);
    long long y1 = std::min<long long>(size_.height, static_cast<long long>(dy) + dh);
    if (x0 >= x1 || y0 >= y1)
        return;
    own();
    for (long long y = y0; y < y1; ++y) {
        // Multiplies before dividing, so fractions are lost only at the end: 2 source rows
        // stretched over 4 give offsets 0, 0, 1, 1.
        long long srcY = sy + (y - dy) * sh / dh;
        for (long long x = x0; x < x1; ++x) {
            long long srcX = sx + (x - dx) * sw / dw;
            pixels_[y * size_.width + x] =
                srcX >= 0 && srcY >= 0 && srcX < src.size_.width && srcY < src.size_.height
                    ? src.at(srcY * src.size_.width + srcX)
                    : Rgb{};
        }
    }
}

bool Canvas::operator==(const Canvas& other) const
{
    if (size_ != other.size_)
        return false;
    // Without area there are no pixels to differ, so the stored colours do not matter.
    if (uniform() && other.uniform())
        return colour_ == other.colour_ || size_.width <= 0 || size_.height <= 0;
    if (!uniform() && !other.uniform())
        return pixels_ == other.pixels_;
    // One side has pixels and the other only a colour. They are still equal if every stored pixel
    // has that colour, as after drawing something and painting over it piece by piece.
    const Canvas& whole = uniform() ? other : *this;
    const Rgb colour = uniform() ? colour_ : other.colour_;
    return std::all_of(whole.pixels_.begin(), whole.pixels_.end(), [colour](Rgb p) { return p == colour; });
}

} // namespace velmora::player
