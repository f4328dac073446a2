// Rules on the characters of page text and headings.
#include "core/checking/check_rules.h"
#include "core/grammar/command_line.h"

namespace velmora::rules {

namespace {

// Shared by the page and heading rules; the heading rule puts its own prefix in front.
constexpr std::u16string_view QuoteInFile =
    u"半角の「\"」はシナリオファイルに保存できません（ファイルの区切りに使われます）。"
    u"全角の「＂」か「”」に置き換えてください。";

// Calls found with zero-based positions in ascending order: for a"b" they are 1 and 3. A match on
// the last character ends the loop, since a search from the end gives npos.
void eachOf(std::u16string_view text, char16_t c, auto&& found)
{
    for (auto at = text.find(c); at != std::u16string_view::npos; at = text.find(c, at + 1))
        found(at);
}

} // namespace

void doubleQuote(const PageLines& page, std::size_t index, Reporter& report)
{
    // splitPage has already marked the lines with a quote, so the others need no second scan.
    if (!(page.marks[index] & HasQuote))
        return;
    eachOf(page.lines[index], u'"', [&](std::size_t at) {
        report.add(page.page, static_cast<int>(index) + 1, at, 1, std::u16string(QuoteInFile));
    });
}

void doubleQuoteInHeading(int page, std::u16string_view heading, Reporter& report)
{
    eachOf(heading, u'"', [&](std::size_t at) {
        report.add(page, 0, at, 1, join({u"見出しの", QuoteInFile}));
    });
}

void backslashInText(const PageLines& page, std::size_t index, Reporter& report)
{
    // Only Text lines count; a backslash in a command line is passed over here.
    if (page.kinds[index] != CommandKind::Text || !(page.marks[index] & HasBackslash))
        return;
    eachOf(page.lines[index], u'\\', [&](std::size_t at) {
        report.add(page.page, static_cast<int>(index) + 1, at, 1,
                   u"半角の「\\」（円記号「¥」に見えます）はHSPでは次の文字と組になる記号として読まれ、"
                   u"「\\n」は改行に、「\\1000」は「1000」になります。"
                   u"そのまま表示するには全角の「￥」か「＼」にしてください。");
    });
}

} // namespace velmora::rules
