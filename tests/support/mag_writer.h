#pragma once
// A writer of MAG pictures ("MAKI02") in 16-colour or 256-colour mode, the
// counterpart of decodeMag; the tests make their MAG fixtures with it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

struct MagPicture {
    int width = 0;
    int height = 0;
    bool colours256 = false;
    int startX = 0;     // the picture's corner as the header records it
    int startY = 0;
    std::vector<std::array<std::uint8_t, 3>> palette;   // red, green, blue; missing colours are black
    std::vector<std::uint8_t> indices;                  // width × height colour numbers, row by row
    std::string comment;
};

// How often each of the 16 flags was written (0: pixels from the data stream).
using MagFlagCounts = std::array<int, 16>;

// The file's bytes. A unit is copied from the first place of the copy table
// that holds the same two bytes, otherwise written out. The picture must be
// consistent: width and height at least 1, as many indices as pixels, each
// below the number of colours.
std::string writeMag(const MagPicture& picture, MagFlagCounts* counts = nullptr);

} // namespace velmora
