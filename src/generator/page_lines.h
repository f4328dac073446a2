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
    bool next(std::u16string_view& line)
    {
        if (done_)
            return false;
        const auto end = text_.find(u"\r\n", pos_);
        if (end == std::u16string_view::npos) {
            line = text_.substr(pos_);
            done_ = true;
        } else {
            line = text_.substr(pos_, end - pos_);
            pos_ = end + 2;
        }
        return true;
    }

private:
    std::u16string_view text_;
    std::size_t pos_ = 0;
    bool done_ = false;
};

// Line number (from 1) of the page; the empty view when the page is shorter.
std::u16string_view pageLine(std::u16string_view text, int number);

} // namespace velmora
