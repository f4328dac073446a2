#pragma once
// A reader of the header of MAG pictures ("MAKI02"), enough to know a picture's
// size without decoding it.
#include <optional>
#include <string_view>

#include "core/grammar/insertion_picture.h"

namespace velmora {

// The size in pixels of the MAG picture whose file begins with these bytes:
// the signature "MAKI02", a comment that ends in 0x1A, then the header with
// the picture's start and end corner (inclusive, little-endian 16-bit words).
// Nothing when the signature is missing, the header is cut short or its end
// corner lies before its start corner.
std::optional<insertion::PictureSize> readMagSize(std::string_view bytes);

} // namespace velmora
