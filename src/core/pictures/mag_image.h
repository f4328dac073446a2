#pragma once
// A decoder of MAG pictures ("MAKI02"), the format of the MAKIchan Graphics
// tools, in their 16-colour and 256-colour modes.
//
// The file: "MAKI02  ", a machine code, a user name and a comment ending in
// 0x1A; then a 32-byte header, the palette (G, R, B bytes per colour) and three
// streams whose offsets the header gives, counted from the header's first byte:
// flag A (one bit per flag byte, high bit first), flag B (the flag bytes that
// change against the line above, XOR-ed onto it) and the pixel data. Each
// 4-bit flag stands for a unit of two pixel bytes: 0 reads the unit from the
// pixel data, 1 to 15 copy it from a place above or to the left (the table
// below). A line holds whole flag bytes, so the decoded area is widened to
// multiples of 8 pixels (16 colours) or 4 pixels (256 colours) and cut back to
// the header's corners afterwards.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velmora {

struct MagImage {
    int width = 0;
    int height = 0;
    // Row by row from the top left, each 0xFFRRGGBB (opaque, as Qt's RGB32 reads it).
    std::vector<std::uint32_t> pixels;
};

// Why a file was refused.
enum class MagError {
    None,
    NotMag,             // no signature, no end of comment, header cut short or corners reversed
    TooLarge,           // more pixels than MaxMagPixels
    PaletteCut,         // the file ends inside the palette
    StreamOutsideFile,  // a stream's offset or size points beyond the end of the file
    StreamCut,          // the picture needs more flags or pixels than its stream holds
    CopyOutsidePicture, // a flag copies from above the first line or left of the line start
};

// Pictures larger than this are refused before anything is allocated.
constexpr std::int64_t MaxMagPixels = 4096 * 4096;

// Where flags 1 to 15 copy a unit from: units of two bytes to the left, lines up.
struct MagCopyOffset {
    int unitsLeft;
    int linesUp;
};
constexpr std::array<MagCopyOffset, 16> MagCopyOffsets = {{
    {0, 0}, {1, 0}, {2, 0}, {4, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2},
    {2, 2}, {0, 4}, {1, 4}, {2, 4}, {0, 8}, {1, 8}, {2, 8}, {0, 16},
}};

// The picture, or nothing when the bytes are no complete MAG file; error (if
// given) then says why. Never reads outside bytes, whatever they hold.
std::optional<MagImage> decodeMag(std::string_view bytes, MagError* error = nullptr);

} // namespace velmora
