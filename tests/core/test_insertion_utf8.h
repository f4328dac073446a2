#pragma once
// UTF-8 of a test's UTF-16 text, for failure messages only.
#include <string>
#include <string_view>

inline std::string traceText(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {   // BMP only: the tests use no surrogates
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}
