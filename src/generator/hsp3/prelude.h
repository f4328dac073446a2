#pragma once
// The HSP 3 prelude: the fixed text at the start of every HSP 3 script. It
// behaves as the HSP 2.x prelude does (the same start-up, labels, variables
// and routines), written in HSP 3, and adds the routines that HSP 2.x had
// built in or did not need: SlowPrint (Print at the text speed TextWait),
// ItemOf (an array element as HSP 2.x reads it) and BrokenJump (stops the
// game at a jump to a page that is not there).
#include <array>
#include <cstddef>
#include <string_view>

namespace velmora::hsp3 {

inline constexpr std::size_t PreludeLineCount = 261;

const std::array<std::u16string_view, PreludeLineCount>& preludeLines();

} // namespace velmora::hsp3
