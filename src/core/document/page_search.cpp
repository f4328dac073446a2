/*
 * Finds and replaces matches line by line. A query is first compiled into a Matcher, which hides
 * whether plain text or an expression is sought and reports matches in UTF-16 code units of the
 * line. Searching gathers these reports into a list, while replacing rebuilds the page text around
 * them, so both agree on what a match is. Replacing a single match searches the page text again
 * and accepts only a hit at the remembered offset and length.
 */
#include "core/document/page_search.h"

#include <regex>

#include "core/grammar/command_markup.h"
#include "core/text/page_line_reader.h"
#include "core/text/text.h"

namespace velmora {

namespace {

constexpr auto npos = std::u16string_view::npos;

// Upper and lower case lie equally far apart in the half-width and full-width Latin letters, so
// one sum serves both. One unit becomes one unit, which keeps offsets in folded text valid in the
// line itself.
char16_t fold(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= u'Ａ' && c <= u'Ｚ'))
        return static_cast<char16_t>(c + (u'a' - u'A'));
    return c;
}

std::u16string folded(std::u16string_view text)
{
    std::u16string out(text);
    for (auto& c : out)
        c = fold(c);
    return out;
}

// A line as characters for std::wregex, with the UTF-16 offset of each
// character and one past the last.
struct WideLine {
    std::wstring text;
    std::vector<std::size_t> units;
};

// With a 32-bit wchar_t, the four units of "a", a surrogate pair and "b" become three characters
// with units {0, 1, 3, 4}. The extra last entry gives the end of a match that reaches the line's
// end.
WideLine widen(std::u16string_view line)
{
    WideLine out;
    out.text.reserve(line.size());
    out.units.reserve(line.size() + 1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        out.units.push_back(i);
        // A 16-bit wchar_t keeps the pair as two units.
        const auto c = sizeof(wchar_t) == 4 ? codePointAt(line, i) : CodePoint{line[i], 1};
        if (c.length == 2)
            ++i;
        out.text.push_back(static_cast<wchar_t>(c.value));
    }
    out.units.push_back(line.size());
    return out;
}

std::u16string narrow(std::wstring_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t w : text) {
        appendCodePoint(out, static_cast<char32_t>(w));
    }
    return out;
}

// One compiled query. each() calls found(offset, length, replacement) for
// every match of a line, left to right, without overlaps; the replacement is
// built only when asked for.
class Matcher {
public:
    static std::optional<Matcher> make(const SearchQuery& query, std::u16string* error)
    {
        if (error)
            error->clear();
        Matcher m;
        // Only the address is kept, so the query must outlive the Matcher; the functions below use
        // both within one call.
        m.query_ = &query;
        if (!query.regularExpression) {
            m.pattern_ = query.caseSensitive ? query.pattern : folded(query.pattern);
            return m;
        }
        try {
            auto flags = std::regex::ECMAScript;
            if (!query.caseSensitive)
                flags |= std::regex::icase;
            m.regex_.emplace(widen(query.pattern).text, flags);
        } catch (const std::regex_error&) {
            if (error)
                *error = u"正規表現の書き方が正しくありません。括弧の対応や「\\」の使い方を確かめてください。";
            return std::nullopt;
        }
        return m;
    }

    template <typename Found>
    void each(std::u16string_view line, std::u16string_view replacement, Found&& found) const
    {
        if (regex_)
            eachRegex(line, replacement, found);
        else
            eachPlain(line, replacement, found);
    }

private:
    template <typename Found>
    void eachPlain(std::u16string_view line, std::u16string_view replacement, Found&& found) const
    {
        // An empty pattern would be found again at the same position, and the loop below would
        // never move on.
        if (pattern_.empty())
            return;
        std::u16string foldedLine;
        std::u16string_view haystack = line;
        if (!query_->caseSensitive) {
            foldedLine = folded(line);
            haystack = foldedLine;
        }
        // The search goes on behind each match, so "aa" is found in "aaaa" at 0 and 2, not at 1.
        for (auto at = haystack.find(pattern_); at != npos; at = haystack.find(pattern_, at + pattern_.size()))
            found(at, pattern_.size(), [&] { return std::u16string(replacement); });
    }

    template <typename Found>
    void eachRegex(std::u16string_view line, std::u16string_view replacement, Found&& found) const
    {
        const auto wide = widen(line);
        const std::wregex& re = *regex_;
        for (std::wsregex_iterator it(wide.text.begin(), wide.text.end(), re), end; it != end; ++it) {
            const auto& m = *it;
            const auto first = static_cast<std::size_t>(m.position(0));
            const auto last = first + static_cast<std::size_t>(m.length(0));
            const auto offset = wide.units[first];
            // In the example at widen, a match of the pair alone runs from character 1 to 2 and
            // gives offset 1 and length 2. The callback refers to the current match, so it must be
            // called before found returns.
            found(offset, wide.units[last] - offset, [&] { return narrow(m.format(widen(replacement).text)); });
        }
    }

    const SearchQuery* query_ = nullptr;
    std::u16string pattern_;
    std::optional<std::wregex> regex_;
};

// Calls visit(lineIndex, lineStart, line) for every line of a page text.
template <typename Visit>
void eachLine(std::u16string_view text, Visit&& visit)
{
    PageLineReader lines(text);
    std::u16string_view line;
    for (int index = 0; lines.next(line); ++index)
        visit(index, lineOffset(text, line), line);
}

void collect(int page, std::u16string_view text, const Matcher& matcher, std::vector<SearchMatch>& out)
{
    eachLine(text, [&](int index, std::size_t start, std::u16string_view line) {
        matcher.each(line, u"", [&](std::size_t offset, std::size_t length, auto&&) {
            out.push_back({page, index + 1, static_cast<int>(offset) + 1, static_cast<int>(length), start + offset,
                           std::u16string(line)});
        });
    });
}

// The page text with matches replaced: all of them, or only the one at
// onlyAt (an offset in the page text). Counts the replacements.
std::u16string replaceIn(std::u16string_view text, const Matcher& matcher, std::u16string_view replacement,
                         std::optional<std::size_t> onlyAt, int& count, std::size_t onlyLength = 0)
{
    std::u16string out;
    out.reserve(text.size());
    eachLine(text, [&](int index, std::size_t start, std::u16string_view line) {
        if (index > 0)
            out += markup::LineEnd;
        std::size_t copied = 0;
        matcher.each(line, replacement, [&](std::size_t offset, std::size_t length, auto&& replacementText) {
            // A skipped match leaves copied alone, so its text goes out with the next stretch. The
            // length counts too, since a changed text can match longer or shorter at the same
            // offset.
            if (onlyAt && (start + offset != *onlyAt || length != onlyLength))
                return;
            // Replacing "X" by "YY" in "aXbX" writes "a", "YY", "b", "YY" while copied goes from 0
            // to 2 to 4.
            out += line.substr(copied, offset - copied);
            out += replacementText();
            copied = offset + length;
            ++count;
        });
        out += line.substr(copied);
    });
    return out;
}

} // namespace

std::vector<SearchMatch> searchPage(int page, std::u16string_view text, const SearchQuery& query, std::u16string* error)
{
    std::vector<SearchMatch> out;
    if (const auto matcher = Matcher::make(query, error))
        collect(page, text, *matcher, out);
    return out;
}

std::vector<SearchMatch> searchPages(const std::vector<std::u16string>& pageTexts, const SearchQuery& query,
                                     std::u16string* error)
{
    std::vector<SearchMatch> out;
    const auto matcher = Matcher::make(query, error);
    if (!matcher)
        return out;
    for (std::size_t p = 1; p < pageTexts.size(); ++p)
        collect(static_cast<int>(p), pageTexts[p], *matcher, out);
    return out;
}

std::optional<std::u16string> replaceMatch(std::u16string_view pageText, const SearchMatch& match,
                                           const SearchQuery& query, std::u16string_view replacement)
{
    const auto matcher = Matcher::make(query, nullptr);
    if (!matcher)
        return std::nullopt;
    int count = 0;
    auto out = replaceIn(pageText, *matcher, replacement, match.offset, count, static_cast<std::size_t>(match.length));
    if (count != 1)
        return std::nullopt;
    return out;
}

ReplaceAllResult replaceAll(const std::vector<std::u16string>& pageTexts, const SearchQuery& query,
                            std::u16string_view replacement, std::u16string* error)
{
    ReplaceAllResult result;
    // Starting from a copy hands back unchanged texts when the expression does not compile.
    result.pageTexts = pageTexts;
    const auto matcher = Matcher::make(query, error);
    if (!matcher)
        return result;
    for (std::size_t p = 1; p < pageTexts.size(); ++p) {
        int count = 0;
        auto text = replaceIn(pageTexts[p], *matcher, replacement, std::nullopt, count);
        // Replacements decide, not a comparison of texts: a match replaced by identical text still
        // lists its page as changed.
        if (count == 0)
            continue;
        result.pageTexts[p] = std::move(text);
        result.changedPages.push_back(static_cast<int>(p));
        result.replacements += count;
    }
    return result;
}

} // namespace velmora
