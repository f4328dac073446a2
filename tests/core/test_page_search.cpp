/*
 * Checks searching and replacing over a list of page texts, with plain patterns and regular
 * expressions. searchPages gives matches by page, line and column, and replaceMatch takes such a
 * match together with the query that found it. replaceAll works on all pages at once and returns
 * new texts, leaving its input as it was. Lines and columns count from 1, in UTF-16 code units.
 */
#include "core/document/page_search.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The index is the page number and entry 0 is not searched: its "Rain" must appear in no result.
// Page 3 holds the word in full-width letters.
const std::vector<std::u16string> Pages = {
    u"slot zero: Rain",
    u"雨が降る。\r\nrain, Rain, RAIN\r\n***BGM：rain.mid***",
    u"",
    u"晴れ\r\nＲａｉｎ",
};

// The part of a match that most tests compare, without its context and offset.
struct Place {
    int page, line, column, length;
    bool operator==(const Place&) const = default;
};

std::vector<Place> places(const std::vector<SearchMatch>& matches)
{
    std::vector<Place> out;
    for (const auto& m : matches)
        out.push_back({m.page, m.line, m.column, m.length});
    return out;
}

// GoogleTest finds this by its name and argument type, and prints 1:2:7+4 for a failed comparison
// instead of raw bytes.
void PrintTo(const Place& p, std::ostream* os) { *os << p.page << ":" << p.line << ":" << p.column << "+" << p.length; }

TEST(PageSearch, PlainTextFindsEveryPlaceWithItsContext)
{
    const auto matches = searchPages(Pages, {u"Rain"});
    EXPECT_EQ(places(matches), (std::vector<Place>{{1, 2, 7, 4}}));
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].context, u"rain, Rain, RAIN");
    EXPECT_EQ(matches[0].offset, 7u + 6u);   // after "雨が降る。" and CR LF
}

TEST(PageSearch, CaseInsensitiveFoldsHalfAndFullWidthLetters)
{
    SearchQuery query{u"rain"};
    query.caseSensitive = false;
    EXPECT_EQ(places(searchPages(Pages, query)),
              (std::vector<Place>{{1, 2, 1, 4}, {1, 2, 7, 4}, {1, 2, 13, 4}, {1, 3, 8, 4}}));
    query.pattern = u"ｒａｉｎ";
    // Folding joins upper and lower case, not the two widths: the full-width pattern finds page 3
    // and none of the half-width words.
    EXPECT_EQ(places(searchPages(Pages, query)), (std::vector<Place>{{3, 2, 1, 4}}));
}

TEST(PageSearch, RegularExpressionCountsColumnsInCodeUnits)
{
    SearchQuery query{u"[a-z]+\\.mid", true};
    // "***BGM：" takes seven units, the full-width colon being one, so the match starts at column
    // 8.
    EXPECT_EQ(places(searchPages(Pages, query)), (std::vector<Place>{{1, 3, 8, 8}}));
}

TEST(PageSearch, RegularExpressionTakesACharacterOutsideTheBmpWhole)
{
    if (sizeof(wchar_t) == 2)
        GTEST_SKIP() << "std::wregex sees UTF-16 code units where wchar_t has 16 bits (Windows)";
    // "." takes the whole surrogate pair, and the column after it counts two units.
    const std::vector<std::u16string> pages = {u"", u"𠮷野家です"};
    // The first character takes two units, so the match is 2 + 1 = 3 long and the 家 after it
    // stands at column 4.
    EXPECT_EQ(places(searchPages(pages, {u".野", true})), (std::vector<Place>{{1, 1, 1, 3}}));
    EXPECT_EQ(places(searchPages(pages, {u"家", true})), (std::vector<Place>{{1, 1, 4, 1}}));
}

TEST(PageSearch, BrokenExpressionFindsNothingAndSaysWhy)
{
    std::u16string error;
    EXPECT_TRUE(searchPages(Pages, {u"(rain", true}, &error).empty());
    EXPECT_FALSE(error.empty());
    // The error text is still set from the failed search, so this one has to clear it.
    searchPages(Pages, {u"rain", true}, &error);
    EXPECT_TRUE(error.empty());
}

TEST(PageSearch, EmptyPatternFindsNothing) { EXPECT_TRUE(searchPages(Pages, {u""}).empty()); }

TEST(PageSearch, ReplaceOneChangesOnlyThatMatch)
{
    SearchQuery query{u"rain"};
    query.caseSensitive = false;
    const auto matches = searchPages(Pages, query);
    ASSERT_GE(matches.size(), 2u);
    // matches[1] is the "Rain" in the middle, so its neighbours must stay as they are.
    const auto text = replaceMatch(Pages[1], matches[1], query, u"雪");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, u"雨が降る。\r\nrain, 雪, RAIN\r\n***BGM：rain.mid***");
    // The same match no longer stands in the changed text.
    EXPECT_FALSE(replaceMatch(*text, matches[1], query, u"雪"));
}

TEST(PageSearch, ReplaceOneWithGroups)
{
    SearchQuery query{u"(\\w+), (\\w+)", true};
    const auto matches = searchPages(Pages, query);
    ASSERT_FALSE(matches.empty());
    // The groups are "rain" and "Rain", which change places. The ", RAIN" after them is outside
    // the match and stays.
    EXPECT_EQ(replaceMatch(Pages[1], matches[0], query, u"$2+$1"),
              u"雨が降る。\r\nRain+rain, RAIN\r\n***BGM：rain.mid***");
}

TEST(PageSearch, ReplaceAllGivesNewTextsAndTheChangedPages)
{
    SearchQuery query{u"rain"};
    query.caseSensitive = false;
    const auto result = replaceAll(Pages, query, u"雪");
    EXPECT_EQ(result.replacements, 4);
    EXPECT_EQ(result.changedPages, (std::vector<int>{1}));
    // Entry 0 holds "Rain" too, but it comes back unchanged, so the indices of the result still
    // fit the page numbers.
    EXPECT_EQ(result.pageTexts[0], Pages[0]);
    EXPECT_EQ(result.pageTexts[1], u"雨が降る。\r\n雪, 雪, 雪\r\n***BGM：雪.mid***");
    EXPECT_EQ(result.pageTexts[2], u"");
    EXPECT_EQ(result.pageTexts[3], Pages[3]) << "full-width letters are other characters";
}

TEST(PageSearch, ReplaceAllWithAnEmptyMatchPrefixesEveryLine)
{
    const std::vector<std::u16string> pages = {u"", u"一\r\n二", u""};
    // The pattern matches without taking a character, so the search has to move on by itself. Two
    // lines on page 1 and the single empty line of page 2 make three replacements.
    const auto result = replaceAll(pages, {u"^", true}, u"> ");
    EXPECT_EQ(result.pageTexts[1], u"> 一\r\n> 二");
    EXPECT_EQ(result.pageTexts[2], u"> ");
    EXPECT_EQ(result.replacements, 3);
}

} // namespace
} // namespace velmora
