#pragma once
// The shortest route of keys from the start of a game to one of its pages.
#include <optional>
#include <vector>

#include "ui/play_script.h"

namespace velmora {

// The virtual-key codes to press, one per key wait, so that the game enters
// page; nothing when no route within the engine's budget reaches it.
std::optional<std::vector<int>> shortestPlayRoute(const PlayScript& script, int page);

} // namespace velmora
