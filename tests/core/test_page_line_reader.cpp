/*
 * Checks how a page text is split into lines and how line numbers and positions map to each other.
 * A line ends at CR LF and nowhere else, and numbers start at 1. The lines are views into the page
 * text, which is what lets lineOffset find where one begins.
 */
#include "core/text/page_line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using Lines = std::vector<std::u16string_view>;

TEST(PageLines, SplitsAtCrLfOnlyAndKeepsTheEmptyLastLine)
{
    struct Case {
        std::u16string_view text;
        Lines lines;
    };
    for (const Case& c : {Case{u"", {u""}}, Case{u"a", {u"a"}}, Case{u"a\r\nb", {u"a", u"b"}},
                          Case{u"a\r\n", {u"a", u""}}, Case{u"\r\n\r\n", {u"", u"", u""}},
                          Case{u"a\rb\nc\n\rd", {u"a\rb\nc\n\rd"}}, Case{u"a\r\r\nb", {u"a\r", u"b"}}}) {
        EXPECT_EQ(pageLines(c.text), c.lines);
        // Even an empty line must point into the text, so that its offset can be told.
        for (std::u16string_view line : pageLines(c.text))
            EXPECT_EQ(c.text.substr(lineOffset(c.text, line), line.size()), line);
    }
}

TEST(LineRange, TakesALineOutsideThePageAsTheNearestOne)
{
    const std::u16string_view text = u"ab\r\ncde\r\n";
    using Range = std::pair<std::size_t, std::size_t>;
    EXPECT_EQ(lineRange(text, 1), (Range{0, 2}));
    EXPECT_EQ(lineRange(text, 2), (Range{4, 3}));
    EXPECT_EQ(lineRange(text, 3), (Range{9, 0}));
    EXPECT_EQ(lineRange(text, 9), (Range{9, 0}));
    EXPECT_EQ(lineRange(text, 0), (Range{0, 2}));
    EXPECT_EQ(lineRange(u"", 2), (Range{0, 0}));
}

TEST(LineNumberAt, CountsTheCrLfsThatBeginBeforeThePosition)
{
    const std::u16string_view text = u"ab\r\ncd\r\n";
    for (std::size_t position = 0; position <= text.size() + 1; ++position) {
        int crLfs = 0;
        for (std::size_t at = 0; (at = text.find(u"\r\n", at)) != std::u16string_view::npos && at < position; at += 2)
            ++crLfs;
        EXPECT_EQ(lineNumberAt(text, position), crLfs + 1) << position;
    }
}

TEST(PageLine, GivesTheNumberedLineOrNothing)
{
    // Unlike lineRange, a number outside the page gives an empty line, not the nearest one.
    EXPECT_EQ(pageLine(u"a\r\nb", 2), u"b");
    EXPECT_EQ(pageLine(u"a\r\nb", 3), u"");
    EXPECT_EQ(pageLine(u"a\r\nb", 0), u"");
}

} // namespace
} // namespace velmora
