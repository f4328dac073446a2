#pragma once
// Pictures of a play-test: every format Qt reads, and MAG.
#include <optional>
#include <string_view>

#include "player/canvas.h"

namespace velmora {

// The picture in these file bytes, or nothing when no reader knows them.
std::optional<player::Canvas> decodePlayPicture(std::string_view bytes);

} // namespace velmora
