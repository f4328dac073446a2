// Characters that code page 932 cannot hold: the scenario file and the
// script are written in it.
#include "core/checking/check_rules.h"
#include "core/text/cp932.h"
#include "core/text/text.h"

namespace velmora::rules {

namespace {

std::size_t unitsOf(char32_t c) { return c > 0xFFFF ? 2 : 1; }

std::u16string messageFor(char32_t c, std::u16string_view where)
{
    std::u16string shown;
    if (!isSurrogate(c))
        appendCodePoint(shown, c);
    return join({where, u"の「", shown, u"」（", codePointName(c),
                 u"）はShift_JIS（コードページ932）にない文字のため、ファイルにもスクリプトにも書けません。"
                 u"ほかの文字に置き換えてください。"});
}

// A heading is mostly plain ASCII or short; the fast test of ASCII keeps the
// codec's lookup for the rest.
template <typename Found>
void eachUnmappable(std::u16string_view text, Found&& found)
{
    bool plain = true;
    for (char16_t c : text)
        if (c >= 0x80) {
            plain = false;
            break;
        }
    if (plain)
        return;
    for (const auto& u : findUnmappable(text))
        found(u);
}

} // namespace

void unmappable(const PageLines& page, std::size_t index, Reporter& report)
{
    if (!(page.marks[index] & HasNonAscii))
        return;
    for (const auto& u : findUnmappable(page.lines[index]))
        report.add(page.page, static_cast<int>(index) + 1, u.offset, unitsOf(u.codePoint), messageFor(u.codePoint, u"この行"));
}

void unmappableInHeading(int page, std::u16string_view heading, Reporter& report)
{
    eachUnmappable(heading, [&](const Unmappable& u) {
        report.add(page, 0, u.offset, unitsOf(u.codePoint), messageFor(u.codePoint, u"見出し"));
    });
}

} // namespace velmora::rules
