/*
 * Finds lines and positions by walking the page from its start with a PageLineReader, so a call
 * costs more the further it has to read.
 */
#include "core/text/page_line_reader.h"

namespace velmora {

std::u16string_view pageLine(std::u16string_view text, int number)
{
    PageLineReader lines(text);
    std::u16string_view line;
    for (int n = 1; lines.next(line); ++n)
        if (n == number)
            return line;
    return {};
}

std::vector<std::u16string_view> pageLines(std::u16string_view text)
{
    std::vector<std::u16string_view> out;
    PageLineReader lines(text);
    for (std::u16string_view line; lines.next(line);)
        out.push_back(line);
    return out;
}

std::pair<std::size_t, std::size_t> lineRange(std::u16string_view text, int line)
{
    PageLineReader lines(text);
    std::u16string_view view;
    lines.next(view);
    // A failed next leaves view alone, so a number past the end keeps the last line.
    for (int n = 1; n < line && lines.next(view); ++n) {
    }
    return {lineOffset(text, view), view.size()};
}

int lineNumberAt(std::u16string_view text, std::size_t position)
{
    PageLineReader lines(text);
    std::u16string_view view;
    lines.next(view);
    int number = 1;
    // A line after the first begins two code units after its CR.
    while (lines.next(view) && lineOffset(text, view) - 2 < position)
        ++number;
    return number;
}

} // namespace velmora
