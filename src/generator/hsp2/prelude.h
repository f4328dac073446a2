#pragma once
// The runtime prelude: the fixed HSP text at the start of every script. It sets
// the game up and holds the routines the page statements call (*ClearPage,
// *PressKey, *Choice, *DataSave, *DataLoad, *Effect_ShowPic1 to 4). It ends
// with a comment line after which the page blocks follow; its start-up jumps
// to *Page1.
#include <array>
#include <cstddef>
#include <string_view>

namespace velmora::hsp2 {

inline constexpr std::size_t RuntimePreludeLineCount = 236;
// Size of the prelude in CP932 with CR LF after every line, the last included.
inline constexpr std::size_t RuntimePreludeByteCount = 5811;

// The prelude's lines, each without its CR LF. The text is ASCII apart from a
// few Japanese words, all of which CP932 holds.
const std::array<std::u16string_view, RuntimePreludeLineCount>& runtimePreludeLines();

} // namespace velmora::hsp2
