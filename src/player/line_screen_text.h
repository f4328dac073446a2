#pragma once
// What the screen at a line means, in words for the author (Japanese).
#include <string>
#include <vector>

#include "player/line_screen.h"

namespace velmora::player {

// Notices that the screen is not simply the line reached on the shortest
// route: a guessed state, a stop before the line, a runtime error. Empty when
// there is nothing to say.
std::vector<std::u16string> screenNotices(const LineScreen& screen);

// The route as key words ("SPACE 1 SPACE"), or "（キーは要りません）" for none.
std::u16string routeText(const LineScreen& screen);

} // namespace velmora::player
