#pragma once
// Picture files of a game without Qt: the decoders the headless screen uses
// (BMP, PNG, JPEG and MAG, as the play-test window reads them) and a PNG
// writer for screens saved to a file.
#include <optional>
#include <string>
#include <string_view>

#include "player/canvas.h"

namespace velmora::player {

// Pictures larger than this on either side are refused.
inline constexpr int kMaxPictureSide = 8192;

// The picture in these file bytes (told apart by their first bytes, not by the
// file name), or nothing when no decoder knows them or they are damaged.
std::optional<Canvas> decodePicture(std::string_view bytes);

// The canvas as PNG file bytes (8-bit RGB); empty when it cannot be encoded.
std::string encodePng(const Canvas& canvas);

} // namespace velmora::player
