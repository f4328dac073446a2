#pragma once
// The lines of a page: the text split at each CR LF, each without it. The text
// after the last CR LF is the last line (empty when the page ends with CR LF),
// so an empty page has one line, the empty one. A lone CR or LF stays inside
// its line.
#include <cstddef>
#include <string_view>

namespace velmora {

class PageLines {
public:
    explicit PageLines(std::u16string_view text) : text_(text) {}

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

// Length of the line that text begins with: up to its first CR LF, or all of
// text when it has none.
inline std::size_t lineLength(std::u16string_view text)
{
    const char16_t* const begin = text.data();
    const std::size_t size = text.size();
    for (std::size_t i = 0; i + 1 < size; ++i)
        if (begin[i] == u'\r' && begin[i + 1] == u'\n')
            return i;
    return size;
}

// Line number (from 1) of the page; the empty view when the page is shorter.
std::u16string_view pageLine(std::u16string_view text, int number);

} // namespace velmora
