/*
 * Finds the characters of a scenario that code page 932 cannot hold, together with the double
 * quotes that matter in the given scope, and replaces those that have a customary equivalent.
 * checkScenarioText only reports, sorting its finds into three lists, while applyReplacements
 * rewrites the data in place. In ScenarioFile scope the page entries are covered too and quotes
 * count on every line; otherwise quotes on command lines are left alone.
 */
#include "core/checking/scenario_text_check.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/grammar/command_markup.h"
#include "core/text/cp932.h"
#include "core/text/text.h"

namespace velmora {

namespace {

constexpr char16_t FullWidthQuote = u'＂';   // U+FF02

// Characters Linux and macOS input methods produce where Windows would give
// the code page 932 character on the right.
constexpr std::array<std::pair<char32_t, char32_t>, 8> Customary = {{
    {U'\u301C', U'\uFF5E'},   // 〜 WAVE DASH -> ～
    {U'\u2212', U'\uFF0D'},   // − MINUS SIGN -> －
    {U'\u2014', U'\u2015'},   // — EM DASH -> ―
    {U'\u2016', U'\u2225'},   // ‖ DOUBLE VERTICAL LINE -> ∥
    {U'\u00A2', U'\uFFE0'},   // ¢ -> ￠
    {U'\u00A3', U'\uFFE1'},   // £ -> ￡
    {U'\u00AC', U'\uFFE2'},   // ¬ -> ￢
    {U'\u00A5', U'\uFFE5'},   // ¥ -> ￥
}};

// Calls visit(lineText, lineNumber) for each line (from 1) of a page text.
template <typename Visit>
void forEachLine(std::u16string_view text, Visit visit)
{
    int number = 1;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(u'\n', start);
        std::u16string_view line = text.substr(start, end == std::u16string_view::npos ? end : end - start);
        if (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);
        visit(line, number++);
        if (end == std::u16string_view::npos)
            return;
        start = end + 1;
    }
}

// The caller fills in page and line of where; it is a copy, so setting the character here does not
// touch the caller's value.
void checkLine(std::u16string_view line, bool quotesMatter, TextFinding where, TextCheck& check)
{
    for (std::size_t i = 0; i < line.size();) {
        // Steps by code point, so a surrogate pair is tested as one character and gives at most
        // one finding.
        const CodePoint cp = codePointAt(line, i);
        i += static_cast<std::size_t>(cp.length);
        where.character = cp.value;
        // Quotes are handled first because their trouble is not the encoding; one that does not
        // matter is skipped altogether.
        if (cp.value == U'"') {
            if (quotesMatter)
                check.doubleQuotes.push_back(where);
        } else if (!isCp932Mappable(cp.value)) {
            (customaryReplacement(cp.value) ? check.replaceable : check.unmappable).push_back(where);
        }
    }
}

std::u16string replacedLine(std::u16string_view line, bool quotes)
{
    std::u16string out;
    out.reserve(line.size());
    // Going by code units is enough: the quote and the characters in the table each take one unit,
    // and surrogate halves match none of them and are copied. One unit goes in and one comes out,
    // so positions in the line stay the same.
    for (char16_t c : line) {
        if (c == u'"' && quotes)
            out += FullWidthQuote;
        else if (char32_t r = customaryReplacement(c); r && !isCp932Mappable(c))
            out += static_cast<char16_t>(r);
        else
            out += c;
    }
    return out;
}

std::u16string replacedText(std::u16string_view text, TextCheckScope scope)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t start = 0;
    // The comparison includes the end so that the empty piece after a final line feed is visited
    // too. For "a\n" the starts are 0 and 2, and then 3 ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        // A carriage return stays in the piece and is copied with it, so line endings survive.
        const std::u16string_view line = text.substr(start, end - start);
        const bool quotes = scope == TextCheckScope::ScenarioFile || !markup::isCommandLine(line);
        out += replacedLine(line, quotes);
        // False for the last piece, which has no line feed to put back.
        if (end < text.size())
            out += u'\n';
        start = end + 1;
    }
    return out;
}

} // namespace

// Returns 0 when there is no entry, which callers use as false; no replacement in the table is 0.
char32_t customaryReplacement(char32_t c)
{
    for (const auto& [from, to] : Customary) {
        if (from == c)
            return to;
    }
    return 0;
}

TextCheck checkScenarioText(const ScenarioData& data, TextCheckScope scope)
{
    TextCheck check;
    for (std::size_t k = 0; k < data.texts.size(); ++k) {
        const int page = static_cast<int>(k) + 1;
        if (scope == TextCheckScope::ScenarioFile && k < data.entries.size())
            checkLine(data.entries[k], true, {page, 0, 0}, check);
        forEachLine(data.texts[k], [&](std::u16string_view line, int number) {
            const bool quotes = scope == TextCheckScope::ScenarioFile || !markup::isCommandLine(line);
            checkLine(line, quotes, {page, number, 0}, check);
        });
    }
    return check;
}

// Characters without a customary equivalent stay as they are, so a later check can still list them
// as unmappable.
void applyReplacements(ScenarioData& data, TextCheckScope scope)
{
    if (scope == TextCheckScope::ScenarioFile) {
        for (std::u16string& entry : data.entries)
            entry = replacedLine(entry, true);
    }
    for (std::u16string& text : data.texts)
        text = replacedText(text, scope);
}

} // namespace velmora
