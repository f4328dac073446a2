// Journey files: the text form round trip, what is not a journey file, page
// numbers following a restructuring, and the diff of two transcripts.
#include <gtest/gtest.h>

#include "core/files/journey_file.h"
#include "core/text/line_diff.h"
#include "core/document/restructure.h"
#include "core/text/text.h"

namespace velmora {
namespace {

// The transcript lines imitate the file's own syntax: one contains a bar and the word journey, one
// is empty and one starts with #. They must come back as transcript, not as a comment or a new
// journey.
Journey sample()
{
    return {u"左の道", 2, u"1 SPACE YES",
            {u"ページ 2", u"文章: | journey 偽物", u"", u"#見出しではない", u"選択肢 1〜2 → 1",
             u"終了: ゲームが終わりました（ページ 3 の 5 行目）"}};
}

TEST(JourneyFile, RoundTripsEveryLineAsItWas)
{
    // The second journey has neither keys nor transcript, so empty parts have to survive the round
    // trip as well.
    std::vector<Journey> journeys = {sample(), Journey{u"鍵なし", 1, u"", {}}};
    std::string text = writeJourneys(journeys);
    // The header is 21 bytes long with its line feed, all ASCII, so cutting the UTF-8 text there
    // splits no character.
    EXPECT_EQ(text.substr(0, 21), "# Velmora journeys 1\n");
    // Each transcript line gets a bar and a space in front, even an empty one. That prefix is what
    // keeps a line starting with # from being read as a comment.
    EXPECT_NE(text.find("\njourney 左の道\nstart 2\nkeys 1 SPACE YES\n| ページ 2\n| 文章: | journey 偽物\n| \n"),
              std::string::npos)
        << text;
    auto back = readJourneys(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, journeys);
}

TEST(JourneyFile, CarriageReturnsBeforeTheLineEndAreNoPartOfTheValue)
{
    // Found by fuzzing: a name read with a CR at its end was written back
    // as a line end and read without it.
    auto back = readJourneys("journey journeyx x\r\r");
    ASSERT_TRUE(back);
    // Only the first word is the keyword; the name is everything after its space, including the
    // inner space.
    EXPECT_EQ((*back)[0].name, u"journeyx x");
    EXPECT_EQ(readJourneys(writeJourneys(*back)), back);
}

TEST(JourneyFile, CrLfAndCommentsAreRead)
{
    // The comment and the blank line come before any journey and are skipped. Leaving out start is
    // allowed, and the CR belongs neither to the keys nor to the transcript line.
    auto back = readJourneys("# mine\r\n\r\njourney a\r\nkeys 2\r\n| ページ 1\r\n");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 1u);
    EXPECT_EQ((*back)[0].keys, u"2");
    EXPECT_EQ((*back)[0].transcript, std::vector<std::u16string>{u"ページ 1"});
}

// A text that must be refused, with the line, counted from 1, and the message the diagnostic has
// to carry.
struct BadCase {
    const char* text;
    int line;
    const char16_t* message;
};

class JourneyFileErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(JourneyFileErrors, NameTheLine)
{
    Diagnostic error;
    EXPECT_FALSE(readJourneys(GetParam().text, &error));
    EXPECT_EQ(error.line, GetParam().line);
    EXPECT_EQ(error.message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Cases, JourneyFileErrors, ::testing::Values(
    BadCase{"| ページ 1\n", 1, u"道の外に記録の行があります"},
    BadCase{"journey a\nstart 0\n", 2, u"開始ページは 1 から 32767 の数で書いてください"},
    BadCase{"journey a\njourney a\n", 2, u"同じ名前の道「a」が二つあります"},
    BadCase{"journey a\n| x\nkeys 1\n", 3, u"この行は道の記録として読めません"},
    BadCase{"journey \n", 1, u"道の名前がありません"}
));

// The operation acts on page current of three; start and transcript are what the journey must hold
// afterwards.
struct RenumberCase {
    Restructure operation;
    int current;
    int start;
    std::vector<std::u16string> transcript;
};

class JourneyRenumbering : public ::testing::TestWithParam<RenumberCase> {};

TEST_P(JourneyRenumbering, FollowsThePages)
{
    // Three pages; the journey starts at 2, enters 2 and 3, ends on 3.
    std::vector<Journey> journeys = {{u"j", 2, u"1",
                                      {u"ページ 2", u"文章: ページ 2 の話（ページ 2 の 1 行目）", u"ページ 3",
                                       u"エラー: 「x」: だめ（ページ 3 の 4 行目）", u"終了: 終わり（ページ 3 の終わり）"}}};
    // The journeys are changed in place from a table of new page numbers. Page headings and the
    // places named in error and ending lines follow it, but the 文章 line stays as it was, because
    // its page number may be part of the story's own words.
    renumberJourneys(journeys, pageNumbersAfter(GetParam().operation, 3, GetParam().current));
    EXPECT_EQ(journeys[0].startPage, GetParam().start);
    EXPECT_EQ(journeys[0].transcript, GetParam().transcript);
}

// Inserting before page 2 gives the numbers 1, 3, 4, so the start moves from 2 to 3 and page 3
// becomes 4. Deleting page 1 lowers both by one. Moving page 2 down swaps 2 and 3.
INSTANTIATE_TEST_SUITE_P(Cases, JourneyRenumbering, ::testing::Values(
    RenumberCase{Restructure::InsertBefore, 2, 3,
                 {u"ページ 3", u"文章: ページ 2 の話（ページ 2 の 1 行目）", u"ページ 4",
                  u"エラー: 「x」: だめ（ページ 4 の 4 行目）", u"終了: 終わり（ページ 4 の終わり）"}},
    RenumberCase{Restructure::Delete, 1, 1,
                 {u"ページ 1", u"文章: ページ 2 の話（ページ 2 の 1 行目）", u"ページ 2",
                  u"エラー: 「x」: だめ（ページ 2 の 4 行目）", u"終了: 終わり（ページ 2 の終わり）"}},
    // The deleted page keeps its number: such a journey no longer passes.
    RenumberCase{Restructure::Delete, 3, 2,
                 {u"ページ 2", u"文章: ページ 2 の話（ページ 2 の 1 行目）", u"ページ 3",
                  u"エラー: 「x」: だめ（ページ 3 の 4 行目）", u"終了: 終わり（ページ 3 の終わり）"}},
    RenumberCase{Restructure::MoveDown, 2, 3,
                 {u"ページ 3", u"文章: ページ 2 の話（ページ 2 の 1 行目）", u"ページ 2",
                  u"エラー: 「x」: だめ（ページ 2 の 4 行目）", u"終了: 終わり（ページ 2 の終わり）"}}
));

TEST(JourneyFile, PageNumbersAfterEachOperation)
{
    // Entry k of the result, counted from 1, is the new number of old page k. A new page has no
    // entry, a deleted page gets 0, and a move that is impossible, such as page 1 upwards, gives
    // an empty list.
    EXPECT_EQ(pageNumbersAfter(Restructure::InsertAfter, 3, 1), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(pageNumbersAfter(Restructure::MoveUp, 3, 3), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(pageNumbersAfter(Restructure::Delete, 3, 2), (std::vector<int>{1, 0, 2}));
    EXPECT_TRUE(pageNumbersAfter(Restructure::MoveUp, 3, 1).empty());
}

TEST(LineDiff, WritesUnifiedHunksWithContext)
{
    std::vector<std::u16string> before = {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j"};
    std::vector<std::u16string> after = before;
    after[1] = u"B";
    after.insert(after.begin() + 9, u"new");
    auto diff = unifiedDiff(before, after, u"old", u"now", 1);
    EXPECT_EQ(diff, (std::vector<std::u16string>{u"--- old", u"+++ now", u"@@ -1,3 +1,3 @@", u" a", u"-b", u"+B",
                                                 u" c", u"@@ -9,2 +9,3 @@", u" i", u"+new", u" j"}));
    // Equal inputs give no lines at all, not even the two name lines.
    EXPECT_TRUE(unifiedDiff(before, before, u"x", u"y").empty());
    // An empty side is written as start 0 with length 0.
    EXPECT_EQ(unifiedDiff({}, {u"x"}, u"o", u"n"), (std::vector<std::u16string>{u"--- o", u"+++ n", u"@@ -0,0 +1,1 @@", u"+x"}));
}

} // namespace
} // namespace velmora
