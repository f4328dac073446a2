// The page blocks after the prelude: labels, END lines, text lines and the
// prefix reset at each page.
#include <gtest/gtest.h>

#include "script_text.h"
#include "utf8_print.h"

namespace velmora {
namespace {

using testing::generatePages;
using Lines = std::vector<std::u16string>;

// The pages hold the scenario text, one string per page; expected holds only the script lines
// after the prelude. The name serves the failure message.
struct PageCase {
    const char* name;
    std::vector<std::u16string> pages;
    Lines expected;
};

TEST(PageBlocks, Layout)
{
    // Only CR LF splits a page, so n breaks give n+1 lines: "abc" with a final break is two lines,
    // the second empty and printed as a blank. An empty page is likewise one empty line. END
    // stands between pages, not after the last. A condition prefixes the text lines up to its end
    // mark or the end of its page, whichever comes first.
    const std::vector<PageCase> cases = {
        {"one empty page", {u""}, {u"*Page1", u"        Print \" \""}},
        {"no final line break", {u"abc"}, {u"*Page1", u"        Print \"abc\""}},
        {"final line break", {u"abc\r\n"}, {u"*Page1", u"        Print \"abc\"", u"        Print \" \""}},
        {"blanks, commas, tabs", {u"  abc, def\r\n\tx"},
         {u"*Page1", u"        Print \"  abc, def\"", u"        Print \"\tx\""}},
        {"blank before the mark", {u" ***一時停止***"}, {u"*Page1", u"        Print \" ***一時停止***\""}},
        {"full-width asterisks", {u"＊＊＊一時停止＊＊＊"}, {u"*Page1", u"        Print \"＊＊＊一時停止＊＊＊\""}},
        {"two pages", {u"a", u"b"}, {u"*Page1", u"        Print \"a\"", u"        END", u"*Page2", u"        Print \"b\""}},
        {"unknown command writes nothing", {u"***メモ***\r\nx"}, {u"*Page1", u"        Print \"x\""}},
        {"lone CR and LF stay in the line", {u"a\rb\nc"}, {u"*Page1", u"        Print \"a\rb\nc\""}},
        {"condition on the page",
         {u"***条件開始：(D.1=1)***\r\nabc\r\n\r\n***条件終了***\r\nd"},
         {u"*Page1", u"        If (D.1=1) :Print \"abc\"", u"        If (D.1=1) :Print \" \"", u"        Print \"d\""}},
        {"condition ends with its page",
         {u"***条件開始：(A=1)***", u"x"},
         {u"*Page1", u"        END", u"*Page2", u"        Print \"x\""}},
    };
    for (const auto& c : cases) {
        const auto script = generatePages(c.pages);
        EXPECT_TRUE(script.result.ok) << c.name;
        EXPECT_EQ(script.pageLines, c.expected) << c.name;
        // pageLines are already split, so the line end after the last statement is checked on the
        // raw bytes.
        EXPECT_TRUE(script.bytes.ends_with("\r\n")) << c.name;
    }
}

TEST(PageBlocks, LabelsCountUpWithoutLeadingZeros)
{
    // Twelve pages have eleven gaps, hence eleven ENDs. An empty page is a label and one Print, so
    // the last label is the second line from the end. Twelve also takes the number past one digit.
    const auto script = generatePages(std::vector<std::u16string>(12, u""));
    EXPECT_EQ(std::count(script.pageLines.begin(), script.pageLines.end(), u"        END"), 11);
    EXPECT_EQ(script.pageLines[script.pageLines.size() - 2], u"*Page12");
    EXPECT_EQ(script.pageLines.back(), u"        Print \" \"");
}

TEST(PageBlocks, DoubleQuotesInTextAreEscapedBackslashesStay)
{
    // Only the quote gains a backslash. In C:\dir\"x the backslash already before the quote stays
    // as it is, so the script line has two in front of the quote, while the one after C: stays
    // single.
    const auto script = generatePages({u"「\"こんにちは\"」と言った\r\nC:\\dir\\\"x"});
    EXPECT_EQ(script.pageLines, (Lines{u"*Page1", u"        Print \"「\\\"こんにちは\\\"」と言った\"",
                                      u"        Print \"C:\\dir\\\\\"x\""}));
}

TEST(PageBlocks, ResultNamesTheLastPageAndItsLineCount)
{
    // The final line break counts as the start of another line: b, c and an empty one make three.
    const auto script = generatePages({u"a", u"b\r\nc\r\n"});
    EXPECT_TRUE(script.result.ok);
    EXPECT_EQ(script.result.lastPage, 2);
    EXPECT_EQ(script.result.lastPageLineCount, 3);
}

TEST(PageBlocks, WithoutPagesPageOneIsWrittenEmpty)
{
    // No pages at all must still leave a label after the prelude's closing rule, just as a single
    // empty page would.
    std::ostringstream out;
    EXPECT_TRUE(generateScript({}, out).ok);
    EXPECT_TRUE(out.str().ends_with("----\r\n*Page1\r\n        Print \" \"\r\n"));
}

TEST(ScriptLineTable, EveryScriptLineHasItsOrigin)
{
    ScriptLineTable table;
    const auto script = generatePages({u"a\r\n***文字色：赤***", u"***BGM：x.mid***"}, &table);
    ASSERT_TRUE(script.result.ok);
    // The table has one entry for each script line, prelude included. The test stops if the sizes
    // differ, because the indexing below relies on them.
    ASSERT_EQ(table.size(), hsp2::RuntimePreludeLineCount + script.pageLines.size());
    for (std::size_t i = 0; i < hsp2::RuntimePreludeLineCount; ++i)
        EXPECT_EQ(table[i].page, 0);
    // Takes an index into pageLines and skips the prelude's entries. Pages and lines count from 1,
    // and 0,0 marks a line that no scenario line produced.
    auto origin = [&](std::size_t pageLineIndex) {
        const auto o = table[hsp2::RuntimePreludeLineCount + pageLineIndex];
        return std::pair{o.page, o.line};
    };
    EXPECT_EQ(origin(0), (std::pair{0, 0}));   // *Page1
    EXPECT_EQ(origin(1), (std::pair{1, 1}));   // Print "a"
    EXPECT_EQ(origin(2), (std::pair{1, 2}));   // Color
    EXPECT_EQ(origin(3), (std::pair{1, 2}));   // LastTextColor...
    EXPECT_EQ(origin(4), (std::pair{0, 0}));   // END
    EXPECT_EQ(origin(5), (std::pair{0, 0}));   // *Page2
    EXPECT_EQ(origin(6), (std::pair{2, 1}));
}

} // namespace
} // namespace velmora
