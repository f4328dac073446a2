#pragma once
// Turns what the engine reports into text for people: script bytes decoded
// from CP932, and error messages with their place.
#include <string>
#include <string_view>

#include "player/play_error.h"

namespace velmora::player {

// CP932 bytes as text; a byte that is no character becomes U+FFFD.
std::u16string showBytes(std::string_view bytes);

// 「subject」: message（スクリプト N 行目、ページ P の L 行目）
std::u16string describeError(const PlayError& error);

// （スクリプト N 行目、ページ P の L 行目）; （…、ページ P の終わり） for line 0;
// （スクリプト N 行目） without a page.
std::u16string describePlace(int scriptLine, int page, int pageLine);

} // namespace velmora::player
