#pragma once
// How wide the engine prints a text: the headless host's own metrics, which
// play, shot and the route search use.
#include <string_view>

namespace velmora::player {

// Width in pixels of text printed in the font of that face, size and style.
// text must be CP932-encodable; only the characters before the first that
// is not are measured.
int engineTextWidth(std::u16string_view text, std::u16string_view face, int size, int style);

} // namespace velmora::player
