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

// Reads a page box the way the editor does: blanks (space, tab, ideographic
// space) around the number allowed, an optional sign, digits with an optional
// fraction ("12", "12.", ".5", "-2.5"), rounded to a whole number with halves
// to even. Returns false, leaving value alone, for a text that is not a number
// (empty, a sign alone, letters, blanks inside, an exponent).
bool readBoxNumber(std::u16string_view text, double& value);

// Reads a box like readBoxNumber but without rounding: true only for a number
// whose fraction, if written, is all zeros ("3", " -3 ", "3.00"). A value
// beyond the range of long long is saturated.
bool readBoxWholeNumber(std::u16string_view text, long long& value);

} // namespace velmora
