#pragma once
// Small helpers for the UTF-16 text the core works in.
#include <string>
#include <string_view>

namespace velmora {

// Decimal text of a number, as the page boxes and entries show it.
std::u16string decimal(long long value);

// UTF-8 <-> UTF-16 for the command-line program and tests. Invalid UTF-8 bytes
// become U+FFFD; lone surrogates are written as U+FFFD.
std::u16string fromUtf8(std::string_view utf8);
std::string toUtf8(std::u16string_view text);

// Reads a page box the way the editor does: blanks around the number allowed,
// an optional sign, digits with an optional fraction, rounded to a whole number
// with halves to even. Returns false for a text that is not a number.
bool readBoxNumber(std::u16string_view text, double& value);

} // namespace velmora
