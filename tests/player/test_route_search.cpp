// The route search at its limits: small scenarios a player could write, each
// with the report it must give.
#include <gtest/gtest.h>

#include "game_support.h"
#include "player/route_explorer.h"

namespace velmora::player {
namespace {

using testing::generate;

// Keeps the inputs of a search beside its report, so that a test can read both from one value.
struct Explored {
    std::vector<std::u16string> slots;
    ScriptLineTable lines;
    RouteReport report;
};

Explored explore(const std::vector<std::u16string>& pages, RouteBudget budget = {})
{
    Explored x;
    // An empty entry fills index 0, so that the first page given sits at index 1, the number by
    // which page moves and reports name it: pages {a, b} become slots {"", a, b}.
    x.slots = {u""};
    x.slots.insert(x.slots.end(), pages.begin(), pages.end());
    // Generating comes before the search because it is handed x.lines, the same table that the
    // search then works with.
    auto program = compileScript(generate(pages, &x.lines));
    x.report = exploreRoutes(program, &x.lines, budget, &x.slots);
    return x;
}

TEST(RouteSearch, ACounterLoopIsExploredFairlyAndCheaply)
{
    // Key 1 comes back with D.1 one higher, for ever; key 2 ends. Depth first
    // followed key 1 until the budget ran out and never saw page 2.
    RouteBudget budget;
    // The loop has no last state, so this limit is what ends the search. If each round stores one
    // state for key 1 and one for key 2, 300 states cover about 150 rounds, clear of the 100 asked
    // for below.
    budget.states = 300;
    auto x = explore({u"***計算：D.1=D.1+1***\r\n***選択肢X2***\r\n***選択肢：1->1***\r\n***選択肢：2->2***",
                      u"***終了***"},
                     budget);
    const RouteReport& r = x.report;
    EXPECT_EQ(r.reached, (std::vector<int>{1, 2}));
    // Page 2 can be entered with D.1 = 1, 2, 3 and so on, yet it must make one ending, listed with
    // its shortest route.
    ASSERT_EQ(r.endings.size(), 1u);
    EXPECT_EQ(r.endings[0].keys, (KeySequence{"2", "SPACE"}));
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.stoppedBy, RouteStop::States);
    EXPECT_GE(r.depth, 100);
    EXPECT_LE(r.storedBytes / r.states, 4096u) << r.storedBytes << " bytes for " << r.states << " states";
    EXPECT_FALSE(r.hasErrors());
}

TEST(RouteSearch, TheMemoryBudgetStopsTheSearchAndSaysSo)
{
    RouteBudget budget;
    budget.memoryBytes = 2u << 20;
    auto x = explore({u"***計算：D.1=D.1+1***\r\n***選択肢X2***\r\n***選択肢：1->1***\r\n***選択肢：2->2***",
                      u"***終了***"},
                     budget);
    EXPECT_EQ(x.report.stoppedBy, RouteStop::Memory);
    EXPECT_FALSE(x.report.complete);
    // Allows 5% over the budget: 2,097,152 * 21 / 20 = 2,202,009 bytes. Multiplying first matters,
    // since 21 / 20 alone is 1 in whole numbers.
    EXPECT_LE(x.report.peakBytes, (2u << 20) * 21 / 20);
    EXPECT_EQ(x.report.reached, (std::vector<int>{1, 2}));
}

TEST(RouteSearch, TheTimeBudgetAndCancelStopTheSearch)
{
    const std::vector<std::u16string> counter = {
        u"***計算：D.1=D.1+1***\r\n***選択肢X2***\r\n***選択肢：1->1***\r\n***選択肢：2->2***", u"***終了***"};
    RouteBudget timed;
    // Zero seconds is a limit that has already run out, not a way of asking for no limit.
    timed.seconds = 0;
    EXPECT_EQ(explore(counter, timed).report.stoppedBy, RouteStop::Time);
    // The flag is up before the search starts, so the search has to notice it by itself. The
    // budget holds only its address, so the flag must outlive the call.
    std::atomic<bool> cancel{true};
    RouteBudget cancelled;
    cancelled.cancel = &cancel;
    EXPECT_EQ(explore(counter, cancelled).report.stoppedBy, RouteStop::Cancelled);
}

TEST(RouteSearch, ACutShortSearchOfALongChainClaimsNoPageUnreached)
{
    // Pages 1 to 199 lead one to the next; nothing leads to page 200.
    std::vector<std::u16string> chain;
    for (int p = 1; p < 200; ++p)
        chain.push_back(u"文\r\n***一時停止***\r\n***ページ移動：" + decimal(p + 1) + u"***");
    // The loop's last page, 199, was built to move to page 200. Turning it into an ending before
    // page 200 is appended leaves that page with nothing leading to it.
    chain.back() = u"***終了***";
    chain.push_back(u"届かない");
    std::atomic<bool> cancel{true};
    RouteBudget cancelled;
    cancelled.cancel = &cancel;
    const RouteReport r = explore(chain, cancelled).report;
    EXPECT_EQ(r.stoppedBy, RouteStop::Cancelled);
    // Even a cancelled search can name page 200, because no page move mentions it. The other 199
    // pages must be split between reached and not yet reached, with none lost or called
    // unreachable.
    EXPECT_EQ(r.unreached, (std::vector<int>{200}));
    EXPECT_EQ(r.notYetReached.size() + r.reached.size(), 199u);
    EXPECT_EQ(r.notYetReached.back(), 199);
    RouteBudget few;
    few.states = 20;
    const RouteReport some = explore(chain, few).report;
    EXPECT_EQ(some.unreached, (std::vector<int>{200}));
    // Guards the back() in the next check, which would be undefined on an empty list.
    ASSERT_FALSE(some.reached.empty());
    // On a straight chain the reached pages are an unbroken run from page 1, so the first page
    // still open follows the last one reached.
    EXPECT_EQ(some.notYetReached.front(), some.reached.back() + 1);
    const RouteReport whole = explore(chain).report;
    EXPECT_TRUE(whole.complete);
    EXPECT_EQ(whole.unreached, (std::vector<int>{200}));
    EXPECT_TRUE(whole.notYetReached.empty());
}

TEST(RouteSearch, AKeyThatFallsThroughIntoAPageMoveHasNoBranch)
{
    // Two keys are offered but only key 1 has a branch. Key 2 runs on into the page move, so page
    // 2 is still reached and the search still completes; the gap is reported all the same.
    auto x = explore({u"***選択肢X2***\r\n***選択肢：1->3***\r\n***ページ移動：2***", u"***終了***", u"***終了***"});
    const RouteReport& r = x.report;
    ASSERT_EQ(r.missingBranches.size(), 1u);
    EXPECT_EQ(r.missingBranches[0].key, 2);
    EXPECT_EQ(r.missingBranches[0].page, 1);
    // This is the line that offers the choice, counted from 1, not the line where the key falls
    // through.
    EXPECT_EQ(r.missingBranches[0].pageLine, 1);
    EXPECT_EQ(r.missingBranches[0].keys, (KeySequence{"2"}));
    EXPECT_EQ(r.reached, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(r.complete);
}

TEST(RouteSearch, BranchesUnderAConditionCountOnlyWhereTheyAreTaken)
{
    // Key 2 has a branch only while D.1 is 1; on the route where it is not,
    // it falls through to the line after the branches.
    auto x = explore({u"***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***",
                      u"***計算：D.1=1***\r\n***ページ移動：3***",
                      u"***選択肢X2***\r\n***選択肢：1->4***\r\n***条件開始：D.1=1***\r\n***選択肢：2->4***\r\n"
                      u"***条件終了***\r\n落ちた\r\n***終了***",
                      u"***終了***"});
    const RouteReport& r = x.report;
    ASSERT_EQ(r.missingBranches.size(), 1u);
    EXPECT_EQ(r.missingBranches[0].page, 3);
    EXPECT_EQ(r.missingBranches[0].key, 2);
    // The first 2 goes from page 1 straight to page 3 with D.1 still 0, and the second falls
    // through there. After key 1, page 2 sets D.1 to 1, so key 2 then finds its branch to page 4.
    EXPECT_EQ(r.missingBranches[0].keys, (KeySequence{"2", "2"}));
}

TEST(RouteSearch, ALongFiniteLoopRunsToItsEnd)
{
    // A million rounds pass without a key wait, but A differs in each, so the run must be taken
    // neither for an endless loop nor for one to cut off.
    auto x = explore({u"***計算：Repeat 1000000:A=A+1:Loop***\r\n***ページ移動：2***", u"着いた\r\n***終了***"});
    const RouteReport& r = x.report;
    EXPECT_TRUE(r.endlessLoops.empty());
    EXPECT_TRUE(r.longRuns.empty());
    EXPECT_EQ(r.reached, (std::vector<int>{1, 2}));
    EXPECT_TRUE(r.complete);
    EXPECT_FALSE(r.hasErrors());
}

struct LoopCase {
    const char16_t* page;
    bool endless;   // else cut off at the statement budget
};

class RouteSearchLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(RouteSearchLoops, AreToldApartByState)
{
    RouteBudget budget;
    // Far below the 2^32 rounds after which the counters wrap, so those cases hit this limit
    // before a state can repeat.
    budget.stepsPerSegment = 400'000;
    auto x = explore({GetParam().page, u"***終了***"}, budget);
    const RouteReport& r = x.report;
    EXPECT_EQ(r.endlessLoops.size(), GetParam().endless ? 1u : 0u);
    EXPECT_EQ(r.longRuns.size(), GetParam().endless ? 0u : 1u);
    // A proven endless loop settles its route, so the search is complete and reports an error. A
    // run cut off at the limit proves nothing: the search stays incomplete, without an error.
    EXPECT_EQ(r.complete, GetParam().endless);
    EXPECT_EQ(r.hasErrors(), GetParam().endless);
}

INSTANTIATE_TEST_SUITE_P(Cases, RouteSearchLoops, ::testing::Values(
    // The same state comes back: endless, even though the clock moves.
    LoopCase{u"回る\r\n***計算：Await 10***\r\n***ページ移動：1***", true},
    LoopCase{u"回る\r\n***ページ移動：1***", true},
    // Counters that only wrap after 2^32 rounds (an endless Repeat counts
    // Cnt up): no state repeats in time.
    LoopCase{u"***計算：Repeat:A=A+1:Loop***", false},
    LoopCase{u"***計算：Repeat:Await 10:Loop***", false}
));

TEST(RouteSearch, ALoneStopIsATrap)
{
    auto x = explore({u"***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***", u"***計算：Stop***",
                      u"***終了***"});
    const RouteReport& r = x.report;
    // Page 2 stops with no key or page move to follow, so it counts as a trap and not as an
    // ending; the only ending is page 3.
    ASSERT_EQ(r.traps.size(), 1u);
    EXPECT_EQ(r.traps[0].page, 2);
    EXPECT_EQ(r.traps[0].pageLine, 1);
    EXPECT_EQ(r.traps[0].keys, (KeySequence{"1"}));
    ASSERT_EQ(r.endings.size(), 1u);
    EXPECT_EQ(r.endings[0].page, 3);
    EXPECT_TRUE(r.hasErrors());
}

TEST(RouteSearch, AConditionNeverTrueAndTheLineUnderIt)
{
    auto x = explore({u"最初\r\n***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***",
                      u"***計算：D.2=5***\r\n***ページ移動：3***",
                      u"***条件開始：D.1=1***\r\n見えない行\r\n***条件終了***\r\n***条件開始：D.2=5***\r\n"
                      u"時々見える\r\n***条件終了***\r\n***条件開始：D.3=0***\r\nいつも\r\n***条件終了***\r\n***終了***",
                      u"届かない"});
    const RouteReport& r = x.report;
    ASSERT_EQ(r.deadConditions.size(), 2u);
    EXPECT_EQ(r.deadConditions[0].page, 3);
    EXPECT_EQ(r.deadConditions[0].line, 1);
    EXPECT_TRUE(r.deadConditions[0].neverTrue);
    EXPECT_EQ(r.deadConditions[0].keys, (KeySequence{"1"}));
    EXPECT_EQ(r.deadConditions[1].line, 7);
    EXPECT_FALSE(r.deadConditions[1].neverTrue);
    EXPECT_EQ(r.deadConditions[1].keys, (KeySequence{"1"}));
    EXPECT_EQ(r.unshownLines, (std::vector<PageLine>{{3, 2}, {4, 1}}));
    ASSERT_EQ(r.coverage.size(), 3u);
    EXPECT_EQ(r.coverage[1].page, 3);
    EXPECT_EQ(r.coverage[1].textLines, 3);
    EXPECT_EQ(r.coverage[1].shown, 2);
    EXPECT_EQ(r.coverage[2].shown, 0);
}

TEST(RouteSearch, ValuesOnArrivalCountEveryExploredRoute)
{
    // Page 3 is reached with D.1 = 0 (key 2) or 2 (key 1, through page 2);
    // Mine is 7 only on the way through page 2. On arrival at page 2 both
    // are still 0, so page 2 has no entry.
    auto x = explore({u"***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***",
                      u"***計算：D.1=2:Mine=7***\r\n***ページ移動：3***", u"***終了***"});
    const RouteReport& r = x.report;
    ASSERT_EQ(r.values.size(), 2u);
    // Distinct counts the values seen, not the width of the range: D.1 arrives as 0 or 2, which
    // gives 2 and not 3.
    auto is = [](const ValueRange& v, int page, const char* name, int min, int max, std::size_t distinct) {
        return v.page == page && v.variable == name && v.min == min && v.max == max && v.distinct == distinct;
    };
    EXPECT_TRUE(is(r.values[0], 3, "D.1", 0, 2, 2)) << r.values[0].variable;
    EXPECT_TRUE(is(r.values[1], 3, "Mine", 0, 7, 2)) << r.values[1].variable;
}

TEST(RouteSearch, FindRouteIsShortestEvenBehindALoop)
{
    auto program = compileScript(generate({u"***計算：D.1=D.1+1***\r\n***選択肢X2***\r\n***選択肢：1->1***\r\n"
                                           u"***選択肢：2->2***",
                                           u"***終了***"}));
    RouteBudget budget;
    budget.states = 50;
    Arrival a = findRoute(program, 2, budget);
    ASSERT_TRUE(a.found);
    EXPECT_EQ(a.keys, (KeySequence{"2"}));
    // Page 1 adds 1 to D.1 before it waits, so the direct route arrives with 1; each extra press
    // of key 1 would make it one higher.
    EXPECT_EQ(a.values, (std::vector<std::pair<std::string, std::int32_t>>{{"D.1", 1}}));
}

} // namespace
} // namespace velmora::player
