// The script-line table leads an HSP error line back to the scenario.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/script_line_table.h"

namespace {

struct OriginCase {
    long scriptLine;
    int page;
    int line;
};

} // namespace

TEST(OriginOfScriptLine, LeadsBackToThePageAndLine)
{
    const std::vector<std::u16string> pages = {u"", u"abc", u"***一時停止***\r\nx"};
    // The prelude has 236 lines; then *Page1, its line, END, *Page2, its two lines.
    const OriginCase cases[] = {
        {0, 0, 0}, {1, 0, 0}, {236, 0, 0}, {237, 0, 0}, {238, 1, 1},
        {239, 0, 0}, {240, 0, 0}, {241, 2, 1}, {242, 2, 2}, {243, 0, 0},
    };
    for (const auto& c : cases) {
        const auto origin = velmora::originOfScriptLine(pages, c.scriptLine);
        EXPECT_EQ(origin.page, c.page) << c.scriptLine;
        EXPECT_EQ(origin.line, c.line) << c.scriptLine;
    }
}
