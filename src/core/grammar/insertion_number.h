#pragma once
// Number reading and writing shared by the insertion builders.
#include <string>
#include <string_view>

#include "core/text/text.h"

namespace velmora::insertion {

// The value of the decimal number with which text begins. Blanks (space, tab,
// CR, LF) are skipped wherever they stand; an optional sign, digits, an
// optional fraction and an optional exponent ("E" or "D") are read, and
// reading stops at the first character that cannot continue the number.
// A text that does not begin with a number gives 0; an exponent too large
// for a double gives an infinity of the number's sign.
double leadingNumber(std::u16string_view text);


} // namespace velmora::insertion
