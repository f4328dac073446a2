#include "core/text/message_text.h"

#include "core/text/text.h"

namespace velmora {

namespace {

bool isControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

void appendEscaped(std::u16string& out, char16_t c)
{
    const char16_t* digits = u"0123456789ABCDEF";
    out += u"\\x";
    out += digits[(c >> 4) & 15];
    out += digits[c & 15];
}

// Each control character counts as the four it is shown with, so a quote of
// escapes cannot grow past the bound either.
std::u16string escapedAndCut(std::u16string_view text, std::size_t maxCharacters)
{
    std::u16string out;
    std::size_t shown = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = codePointAt(text, at).length;
        const std::size_t width = isControl(text[at]) ? 4 : 1;
        if (shown + width > maxCharacters) {
            out += u"…";
            return out;
        }
        if (width == 4)
            appendEscaped(out, text[at]);
        else
            out.append(text.substr(at, length));
        shown += width;
        at += length;
    }
    return out;
}

} // namespace

std::u16string shownInput(std::u16string_view text, std::size_t maxCharacters)
{
    return escapedAndCut(text, maxCharacters);
}

std::u16string oneLineMessage(std::u16string_view message)
{
    // One place is kept for the "…" itself.
    return escapedAndCut(message, MaxMessageCharacters - 1);
}

std::string oneLineMessageUtf8(std::string_view message)
{
    // A message far longer than the bound is cut before it is converted:
    // this many bytes hold more characters than the bound in any case.
    const std::size_t enough = MaxMessageCharacters * 4 + 4;
    return toUtf8(oneLineMessage(fromUtf8(message.substr(0, enough))));
}

} // namespace velmora
