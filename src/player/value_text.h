#pragma once
// HSP's conversion of a string to a number: blanks skipped, an optional sign,
// decimal digits (or "$" and hexadecimal digits) up to the first other byte;
// no digits give 0. Overflow wraps around to 32 bits.
#include <cstdint>
#include <string_view>

namespace velmora::player {

std::int32_t parseHspInt(std::string_view s);

} // namespace velmora::player
