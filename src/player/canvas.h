#pragma once
// An RGB picture in memory with the few operations HSP drawing needs. Every
// operation clips to the canvas; nothing reads or writes outside it.
//
// A canvas of one colour holds only that colour: a window or buffer made
// and cleared again and again (each game's start, every copy of a host
// taken as a snapshot) costs no pixels until something is drawn into it.
#include <vector>

#include "player/host.h"

namespace velmora::player {

class Canvas {
public:
    Canvas() = default;
    Canvas(Size size, Rgb fill = Rgb{255, 255, 255});

    Size size() const { return size_; }
    Rgb pixel(int x, int y) const;   // black outside the canvas
    void setPixel(int x, int y, Rgb c);
    void fill(int x, int y, int w, int h, Rgb c);
    // Bresenham from (x0,y0) towards (x1,y1), the end point left out.
    void line(int x0, int y0, int x1, int y1, Rgb c);
    void copyFrom(const Canvas& src, int dx, int dy, int sx, int sy, int w, int h, bool skipBlack);
    // Nearest-pixel stretch; source pixels outside the source read black.
    void zoomFrom(const Canvas& src, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh);
    // The same size and the same colour at every pixel.
    bool operator==(const Canvas& other) const;

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < size_.width && y < size_.height; }
    bool uniform() const { return pixels_.empty(); }
    // Gives every pixel its own place before one is changed.
    void own();
    Rgb at(long long index) const { return uniform() ? colour_ : pixels_[static_cast<std::size_t>(index)]; }
    Size size_{};
    Rgb colour_{};             // every pixel's colour while pixels_ is empty
    std::vector<Rgb> pixels_;  // row by row, or empty for a canvas of one colour
};

} // namespace velmora::player
