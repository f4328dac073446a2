#pragma once
// The lines of a page: the text split at each CR LF, each without it. The text
// after the last CR LF is the last line (empty when the page ends with CR LF),
// so an empty page has one line, the empty one. A lone CR or LF stays inside
// its line.
#include <bit>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {

class PageLineReader {
public:
    explicit PageLineReader(std::u16string_view text) : text_(text) {}

    // Gives the next line in *line; false when every line has been given.
    // *hasDoubleQuote tells whether the line holds an ASCII double quote, found
    // in the same pass that looks for the line end.
    bool next(std::u16string_view& line, bool& hasDoubleQuote)
    {
        if (done_)
            return false;
        hasDoubleQuote = false;
        const char16_t* const begin = text_.data();
        const std::size_t size = text_.size();
        std::size_t i = pos_;
        for (; i < size; ++i) {
            const char16_t c = begin[i];
            if (c == u'\r' && i + 1 < size && begin[i + 1] == u'\n')
                break;
            hasDoubleQuote |= c == u'"';
        }
        line = text_.substr(pos_, i - pos_);
        if (i >= size)
            done_ = true;
        else
            pos_ = i + 2;
        return true;
    }

    bool next(std::u16string_view& line)
    {
        bool hasDoubleQuote = false;
        return next(line, hasDoubleQuote);
    }

private:
    std::u16string_view text_;
    std::size_t pos_ = 0;
    bool done_ = false;
};

// Index of the first code unit of text from `from` on that is a or b;
// text.size() when there is none. Eight code units at a time where the
// processor has SSE2: lines are long and these two are rare.
inline std::size_t findEither(std::u16string_view text, std::size_t from, char16_t a, char16_t b)
{
    const char16_t* const p = text.data();
    const std::size_t n = text.size();
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi16(static_cast<short>(a));
    const __m128i wantB = _mm_set1_epi16(static_cast<short>(b));
    for (; i + 8 <= n; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i hit = _mm_or_si128(_mm_cmpeq_epi16(units, wantA), _mm_cmpeq_epi16(units, wantB));
        if (const int mask = _mm_movemask_epi8(hit); mask != 0)
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask))) / 2;
    }
#endif
    for (; i < n; ++i)
        if (p[i] == a || p[i] == b)
            return i;
    return n;
}

// Length of the line that text begins with: up to its first CR LF, or all of
// text when it has none.
inline std::size_t lineLength(std::u16string_view text)
{
    for (std::size_t i = findEither(text, 0, u'\r', u'\r'); i < text.size(); i = findEither(text, i + 1, u'\r', u'\r'))
        if (i + 1 < text.size() && text[i + 1] == u'\n')
            return i;
    return text.size();
}

// Line number (from 1) of the page; the empty view when the page is shorter.
std::u16string_view pageLine(std::u16string_view text, int number);

// Every line of the page, in order (views into text).
std::vector<std::u16string_view> pageLines(std::u16string_view text);

// Where a line of the page begins: the offset of the view in text.
inline std::size_t lineOffset(std::u16string_view text, std::u16string_view line)
{
    return static_cast<std::size_t>(line.data() - text.data());
}

// Start and length of line (from 1) of the page, without its CR LF; a line
// outside the page is taken as the nearest one.
std::pair<std::size_t, std::size_t> lineRange(std::u16string_view text, int line);

// The line (from 1) that position stands on: one more than the CR LFs that
// begin before it.
int lineNumberAt(std::u16string_view text, std::size_t position);

} // namespace velmora
