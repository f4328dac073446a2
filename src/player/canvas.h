#pragma once
// An RGB picture in memory with the few operations HSP drawing needs. Every
// operation clips to the canvas; nothing reads or writes outside it.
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
    bool operator==(const Canvas&) const = default;

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < size_.width && y < size_.height; }
    Size size_{};
    std::vector<Rgb> pixels_;
};

} // namespace velmora::player
