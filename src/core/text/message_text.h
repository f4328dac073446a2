#pragma once
// Messages shown to a person: one line, bounded, with nothing a terminal or a
// message box would act on. The command line and the editor pass every
// message through oneLineMessage; a message quoting the user's input cuts the
// quote with shownInput first, so the reason after it stays in view.
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// Longest message, in characters (code points), the "…" included.
inline constexpr std::size_t MaxMessageCharacters = 300;
// Longest quote of input inside a message, before its "…".
inline constexpr std::size_t MaxQuotedCharacters = 40;

// text with every control character (U+0000..U+001F, U+007F..U+009F, line
// breaks too) written as \xNN, cut after maxCharacters characters with "…".
// Reads no further into text than it needs, so a huge input costs little.
std::u16string shownInput(std::u16string_view text, std::size_t maxCharacters = MaxQuotedCharacters);

// The message as one line of at most MaxMessageCharacters characters: control
// characters as \xNN, a longer message cut with "…".
std::u16string oneLineMessage(std::u16string_view message);
// The same over UTF-8 (bytes that are no UTF-8 become U+FFFD).
std::string oneLineMessageUtf8(std::string_view message);

} // namespace velmora
