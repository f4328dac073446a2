/*
 * Moves a single index past the blanks, one sign and then the digits, bounded by the view's size,
 * so the text needs no terminator.
 */
#include "player/value_text.h"

#include <cctype>

namespace velmora::player {

std::int32_t parseHspInt(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    // Unsigned, so that overflow wraps instead of being undefined: "4294967297" gives 1, and
    // "-2147483648" comes out exact.
    std::uint32_t v = 0;
    if (i < s.size() && s[i] == '$') {
        for (++i; i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i])); ++i)
            v = v * 16 + (s[i] <= '9' ? s[i] - '0' : (s[i] | 0x20) - 'a' + 10);
    } else {
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            v = v * 10 + static_cast<std::uint32_t>(s[i] - '0');
    }
    return static_cast<std::int32_t>(negative ? 0u - v : v);
}

} // namespace velmora::player
