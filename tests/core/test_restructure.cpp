/*
 * Checks that inserting, deleting and moving pages renumbers the entries and the jumps between
 * pages. Small helpers build page texts from jump targets, and a table runs every operation on the
 * same three-page fixture, comparing entries, texts, current page and dangling jumps. Further
 * tests cover refused steps, the columns of a warning, the line rules of renumberJumps() on its
 * own, and pairs of steps that cancel out. Pages, lines and columns count from 1.
 */
#include <gtest/gtest.h>

#include "core/document/restructure.h"
#include "core/document/restructure_renumber.h"

namespace velmora {
namespace {

// A three-page fixture whose jumps are given by their targets, so each case
// states the expected numbers only.
std::u16string opening(std::u16string_view to)
{
    return u"序\r\n***ページ移動：" + std::u16string(to) + u"***";
}
std::u16string choice(std::u16string_view first, std::u16string_view second)
{
    return u"***選択肢X2***\r\n***選択肢：1->" + std::u16string(first) + u"***\r\n***選択肢：2->" +
           std::u16string(second) + u"***";
}
std::u16string ending(std::u16string_view to)
{
    // Text after the closing mark, an unset branch and a page beyond the last stay as written.
    return u"***ページ移動：" + std::u16string(to) + u"***終わり\r\n***選択肢：1->?***\r\n***ページ移動：9***";
}

// Page 1 jumps to 2, page 2 to 3 and 1, page 3 to 2. Every page is thus the target of some jump,
// and each delete leaves at least one dangling.
ScenarioData fixture()
{
    return {{u"1:序章", u"2:", u"3:結末"}, {opening(u"2"), choice(u"3", u"1"), ending(u"2")}};
}

struct Case {
    const char* name;
    Restructure operation;
    int current;
    std::vector<std::u16string> entries;
    std::vector<std::u16string> texts;
    int currentAfter;
    // Pages are numbered as after the delete: when page 2 goes, the jump on old page 3 is reported
    // at {2, 1}.
    std::vector<std::pair<int, int>> dangling;   // page and line of jumps to the deleted page, now "?"
};

// An insert makes the new empty page current, and a move follows the moved page. A delete keeps
// the current number, or takes the new last page if the last one went. Example, "move up middle":
// pages 1 and 2 swap, so choice(3, 1) becomes page 1 and reads choice(3, 2), while the opening's
// jump to 2 becomes a jump to 1. Headings travel with their pages; only the numbers before the
// colon change.
const Case Cases[] = {
    {"insert before first", Restructure::InsertBefore, 1, {u"1:", u"2:序章", u"3:", u"4:結末"},
     {u"", opening(u"3"), choice(u"4", u"2"), ending(u"3")}, 1, {}},
    {"insert before middle", Restructure::InsertBefore, 2, {u"1:序章", u"2:", u"3:", u"4:結末"},
     {opening(u"3"), u"", choice(u"4", u"1"), ending(u"3")}, 2, {}},
    {"insert before last", Restructure::InsertBefore, 3, {u"1:序章", u"2:", u"3:", u"4:結末"},
     {opening(u"2"), choice(u"4", u"1"), u"", ending(u"2")}, 3, {}},
    {"insert after first", Restructure::InsertAfter, 1, {u"1:序章", u"2:", u"3:", u"4:結末"},
     {opening(u"3"), u"", choice(u"4", u"1"), ending(u"3")}, 2, {}},
    {"insert after middle", Restructure::InsertAfter, 2, {u"1:序章", u"2:", u"3:", u"4:結末"},
     {opening(u"2"), choice(u"4", u"1"), u"", ending(u"2")}, 3, {}},
    {"insert after last", Restructure::InsertAfter, 3, {u"1:序章", u"2:", u"3:結末", u"4:"},
     {opening(u"2"), choice(u"3", u"1"), ending(u"2"), u""}, 4, {}},
    {"delete first", Restructure::Delete, 1, {u"1:", u"2:結末"},
     {choice(u"2", u"?"), ending(u"1")}, 1, {{1, 3}}},
    {"delete middle", Restructure::Delete, 2, {u"1:序章", u"2:結末"},
     {opening(u"?"), ending(u"?")}, 2, {{1, 2}, {2, 1}}},
    {"delete last", Restructure::Delete, 3, {u"1:序章", u"2:"},
     {opening(u"2"), choice(u"?", u"1")}, 2, {{2, 2}}},
    {"move up middle", Restructure::MoveUp, 2, {u"1:", u"2:序章", u"3:結末"},
     {choice(u"3", u"2"), opening(u"1"), ending(u"1")}, 1, {}},
    {"move up last", Restructure::MoveUp, 3, {u"1:序章", u"2:結末", u"3:"},
     {opening(u"3"), ending(u"3"), choice(u"2", u"1")}, 2, {}},
    {"move down first", Restructure::MoveDown, 1, {u"1:", u"2:序章", u"3:結末"},
     {choice(u"3", u"2"), opening(u"1"), ending(u"1")}, 2, {}},
    {"move down middle", Restructure::MoveDown, 2, {u"1:序章", u"2:結末", u"3:"},
     {opening(u"3"), ending(u"3"), choice(u"2", u"1")}, 3, {}},
};

class RestructureTable : public ::testing::TestWithParam<Case> {};

TEST_P(RestructureTable, RenumbersJumpsAndEntries)
{
    const Case& c = GetParam();
    auto result = restructure(c.operation, fixture(), c.current);
    // Stops the case here, since an empty result must not be dereferenced below.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->data.entries, c.entries);
    EXPECT_EQ(result->data.texts, c.texts);
    EXPECT_EQ(result->currentPage, c.currentAfter);
    // Only page and line are compared here; DanglingJumpNamesTheTargetColumns checks the columns.
    std::vector<std::pair<int, int>> dangling;
    for (const Diagnostic& d : result->danglingJumps)
        dangling.emplace_back(d.page, d.line);
    EXPECT_EQ(dangling, c.dangling);
}

INSTANTIATE_TEST_SUITE_P(Operations, RestructureTable, ::testing::ValuesIn(Cases),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and wants them unique, so the case names must still differ
                             // once their spaces are replaced.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name;
                         });

TEST(Restructure, RefusesStepsWithoutRoomOrNeighbour)
{
    // In order: no page above the first, none below the last, the only page cannot be deleted, and
    // a current page outside 1 to 3 is refused.
    EXPECT_FALSE(restructure(Restructure::MoveUp, fixture(), 1));
    EXPECT_FALSE(restructure(Restructure::MoveDown, fixture(), 3));
    EXPECT_FALSE(restructure(Restructure::Delete, ScenarioData{{u"1:"}, {u"a"}}, 1));
    EXPECT_FALSE(restructure(Restructure::InsertAfter, fixture(), 0));
    EXPECT_FALSE(restructure(Restructure::InsertAfter, fixture(), 4));
    // 32767 is the largest page count: an insert is refused there, while 32766 still has room for
    // one.
    EXPECT_FALSE(canRestructure(Restructure::InsertBefore, 32767, 1));
    EXPECT_TRUE(canRestructure(Restructure::InsertBefore, 32766, 1));
}

TEST(Restructure, DanglingJumpNamesTheTargetColumns)
{
    auto result = restructure(Restructure::Delete, fixture(), 1);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->danglingJumps.size(), 1u);
    const Diagnostic& d = result->danglingJumps[0];
    EXPECT_EQ(d.severity, Severity::Warning);
    // Columns are 1-based and the end is exclusive, so the single "?" after ten code units spans
    // 11 to 12.
    EXPECT_EQ(d.column, 11);   // "***選択肢：2->" is ten code units
    EXPECT_EQ(d.endColumn, 12);
    EXPECT_FALSE(d.message.empty());
}

TEST(RenumberJumps, RewritesOnlyTargetsThatNamePages)
{
    // Entry k-1 holds the new number of page k: a jump to 3 reads the third entry and becomes 4. A
    // jump to 4 has no entry and stays.
    const std::vector<int> shift = {2, 3, 4};   // pages 1..3 move one down
    struct Row {
        std::u16string before, after;
    };
    // The row with a lone \r shows that it starts no new line: the second jump there counts as
    // text after the first one's closing mark and keeps its 2. Only \r\n separates lines, as in
    // the last row.
    const Row rows[] = {
        {u"***ページ移動：1***", u"***ページ移動：2***"},
        {u"***ページ移動:3*", u"***ページ移動:4*"},              // other separator, single star
        {u"***選択肢：3->2***あと", u"***選択肢：3->3***あと"},   // the key is not a target
        {u"***ページ移動：1", u"***ページ移動：1"},                // no star: no target
        {u"***ページ移動：01***", u"***ページ移動：01***"},
        {u"***ページ移動：4***", u"***ページ移動：4***"},          // beyond the pages renumbered
        {u" ***ページ移動：1***", u" ***ページ移動：1***"},        // a text line
        {u"ページ移動：1", u"ページ移動：1"},
        {u"***選択肢X2***", u"***選択肢X2***"},
        {u"***ページ移動：2***\r***ページ移動：2***", u"***ページ移動：3***\r***ページ移動：2***"},
        {u"a\r\n***選択肢：1->1***\r\n\r\n***ページ移動：3***\r\n",
         u"a\r\n***選択肢：1->2***\r\n\r\n***ページ移動：4***\r\n"},
    };
    for (const Row& row : rows) {
        // The pointer difference is the row's index; it works because `row` is a reference into
        // the array, not a copy.
        SCOPED_TRACE(&row - rows);
        EXPECT_EQ(renumberJumps(row.before, shift), row.after);
    }
}

TEST(Restructure, InverseStepsGiveTheScenarioBack)
{
    const ScenarioData original = fixture();
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        auto inserted = restructure(Restructure::InsertBefore, original, page);
        ASSERT_TRUE(inserted);
        // The inserted page sits at `page` and no jump leads to it, so deleting it leaves no "?"
        // behind and shifts every target back.
        auto removed = restructure(Restructure::Delete, inserted->data, page);
        ASSERT_TRUE(removed);
        EXPECT_EQ(removed->data.entries, original.entries);
        EXPECT_EQ(removed->data.texts, original.texts);
        // Page 1 has no page above it to swap with.
        if (page > 1) {
            auto up = restructure(Restructure::MoveUp, original, page);
            auto down = restructure(Restructure::MoveDown, up->data, up->currentPage);
            EXPECT_EQ(down->data.texts, original.texts);
            EXPECT_EQ(down->currentPage, page);
        }
    }
}

} // namespace
} // namespace velmora
