/*
 * Feeds page text to pageStatistics and lists of pages to scenarioStatistics, and compares the
 * counts. A line goes to one of three tallies: empty, text, or a command kind. Characters are
 * counted in text lines alone, without their line breaks. The scenario totals add up the per-page
 * results, with list index 0 left out.
 */
#include "core/checking/statistics.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The kind's numeric value is the index, so commandLines needs a slot for every kind asked about
// here, Text and Unknown included.
int count(const PageStatistics& s, CommandKind kind) { return s.commandLines[static_cast<std::size_t>(kind)]; }

TEST(Statistics, CountsLinesByKindAndCharactersOfTextLines)
{
    const auto s = pageStatistics(u"こんにちは、世界。\r\n"   // 9 characters
                                  u"\r\n"
                                  u" ***一時停止***\r\n"       // a text line: 11 characters
                                  u"𠮷野家\r\n"               // a surrogate pair counts once: 3
                                  u"***一時停止***\r\n"
                                  u"***一時停止***ここまで\r\n"
                                  u"***ページ移動：2***\r\n"
                                  u"***メモ***\r\n");         // the final line break ends a line
    EXPECT_EQ(s.textLines, 3);
    EXPECT_EQ(s.emptyLines, 1);
    EXPECT_EQ(s.characters, 9 + 11 + 3);
    // The pause with ここまで after its closing stars still counts as a pause, while the one with a
    // leading space went to the text lines: 2, not 3.
    EXPECT_EQ(count(s, CommandKind::Pause), 2);
    EXPECT_EQ(count(s, CommandKind::PageMove), 1);
    EXPECT_EQ(count(s, CommandKind::Unknown), 1);
    EXPECT_EQ(count(s, CommandKind::Text), 0);
    EXPECT_EQ(s.commandLineCount(), 4);
}

TEST(Statistics, TotalsArePerPageSumsAndSlotZeroIsNoPage)
{
    const std::vector<std::u16string> pages = {u"slot zero is not counted", u"一二三\r\n***終了***", u"", u"四"};
    const auto s = scenarioStatistics(pages);
    // Four list elements give three results, so pages[0] here is list index 1.
    ASSERT_EQ(s.pageCount(), 3);
    EXPECT_EQ(s.pages[0].characters, 3);
    EXPECT_EQ(s.pages[1].emptyLines, 0);   // an empty page has no line left empty
    EXPECT_EQ(s.pages[2].textLines, 1);
    EXPECT_EQ(s.total.characters, 4);
    EXPECT_EQ(s.total.textLines, 2);
    EXPECT_EQ(s.total.emptyLines, 0);
    EXPECT_EQ(count(s.total, CommandKind::EndOfGame), 1);
}

TEST(Statistics, EmptyLinesAreTheOnesTheAuthorLeft)
{
    const struct {
        std::u16string_view text;
        int empty;
    } cases[] = {
        {u"", 0}, {u"一", 0}, {u"一\r\n", 0}, {u"一\r\n\r\n", 1}, {u"\r\n一", 1}, {u"一\r\n\r\n二", 1},
        {u"\r\n", 1}, {u"一\r\n\r\n\r\n", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pageStatistics(c.text).emptyLines, c.empty) << testing::PrintToString(std::u16string(c.text));
}

} // namespace
} // namespace velmora
