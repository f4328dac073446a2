/*
 * Copies text byte by byte, replacing control characters with visible escapes.
 */
#include "cli/inert_text.h"

namespace velmora::cli {

namespace {

void appendEscaped(std::string& out, unsigned value)
{
    const char* digits = "0123456789ABCDEF";
    out += "\\x";
    out += digits[(value >> 4) & 15];
    out += digits[value & 15];
}

} // namespace

std::string inertText(std::string_view utf8)
{
    std::string out;
    // Only a lower bound: an escaped one-byte control grows to four characters.
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const auto c = static_cast<unsigned char>(utf8[at]);
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
            // ESC (0x1B) becomes the four characters \x1B: high nibble 1, then low nibble B.
            appendEscaped(out, c);
        } else if (c == 0xC2 && at + 1 < utf8.size() && static_cast<unsigned char>(utf8[at + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[at + 1]) <= 0x9F) {
            // U+0080..U+009F: a terminal may take them for CSI, OSC and the rest.
            appendEscaped(out, static_cast<unsigned char>(utf8[++at]));
        } else {
            // Other bytes pass unchanged, so multibyte characters stay whole and a lone 0xC2 is
            // kept.
            out += static_cast<char>(c);
        }
    }
    return out;
}

void printInertLine(std::ostream& out, std::string_view utf8)
{
    out << inertText(utf8) << '\n';
}

} // namespace velmora::cli
