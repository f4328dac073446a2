/*
 * Checks how jumps are read from page text and turned into a graph of pages. scanJumps cuts out
 * each jump's key and target as text, targetPageNumber turns a target into a page number or 0, and
 * buildStoryGraph uses such targets to make edges, broken ones included. From the edges come
 * reachability, counted from page 1, and the list of jumps into a page. Pages are numbered from 1,
 * while the nodes are indexed from 0.
 */
#include <gtest/gtest.h>

#include "core/story/story_graph.h"

namespace velmora {
namespace {

ScenarioData scenario(std::vector<std::u16string> texts)
{
    // Entries and texts must stay the same length: index k holds page k + 1, with no unused slot
    // in front. The heading after the colon is left empty, and a test that wants one overwrites
    // the entry.
    ScenarioData data;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        // The digits are plain ASCII, so widening them one by one gives valid UTF-16.
        std::string n = std::to_string(k + 1);
        data.entries.push_back(std::u16string(n.begin(), n.end()) + u":");
    }
    // Moved after the loop, which still needs the size of texts.
    data.texts = std::move(texts);
    return data;
}

TEST(ScanJumps, CutsTargetsAsTheGeneratorDoes)
{
    struct Case {
        std::u16string line;
        JumpKind kind;
        std::u16string key;
        std::u16string target;
    };
    const Case cases[] = {
        {u"***ページ移動：12***", JumpKind::PageMove, u"", u"12"},
        {u"***ページ移動：12", JumpKind::PageMove, u"", u""},            // no star after the number
        {u"***ページ移動:3***", JumpKind::PageMove, u"", u"3"},          // position 9 is not examined
        {u"***ページ移動：4***その後", JumpKind::PageMove, u"", u"4"},
        {u"***ページ移動：***", JumpKind::PageMove, u"", u""},
        {u"***選択肢：2->5***", JumpKind::ChoiceBranch, u"2", u"5"},
        {u"***選択肢：1->?***", JumpKind::ChoiceBranch, u"1", u"?"},
        {u"***選択肢：", JumpKind::ChoiceBranch, u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        auto jumps = scanJumps(c.line);
        // Even a jump whose target can't be cut out is reported, with an empty target, so that it
        // can be shown as broken.
        ASSERT_EQ(jumps.size(), 1u);
        EXPECT_EQ(jumps[0].kind, c.kind);
        EXPECT_EQ(jumps[0].key, c.key);
        EXPECT_EQ(jumps[0].target, c.target);
        // The range must cut exactly the target out of the line, so that it can be replaced in
        // place. An empty target needs begin equal to end.
        EXPECT_EQ(c.line.substr(jumps[0].targetBegin, jumps[0].targetEnd - jumps[0].targetBegin), c.target);
    }
}

TEST(ScanJumps, IgnoresLinesThatAreNotJumps)
{
    // In order: a leading space makes a text line, X instead of the colon gives the number of
    // choices, the stars are missing, and the command word is cut short. Unlike in a page move,
    // the character after 選択肢 decides here.
    auto jumps = scanJumps(u" ***ページ移動：2***\r\n***選択肢X2***\r\nページ移動：3\r\n***ページ移\r\n");
    EXPECT_TRUE(jumps.empty());
}

TEST(ScanJumps, MarksJumpsUnderAnOpenCondition)
{
    auto jumps = scanJumps(u"***選択肢：1->2***\r\n"
                           u"***条件開始：(A>1)***\r\n"
                           u"***選択肢：2->3***\r\n"
                           u"***条件開始：(B=1)***\r\n"
                           u"***ページ移動：4***\r\n"
                           u"***条件終了***\r\n"
                           u"***ページ移動：5***");
    ASSERT_EQ(jumps.size(), 4u);
    EXPECT_FALSE(jumps[0].conditional);
    EXPECT_TRUE(jumps[1].conditional);
    EXPECT_TRUE(jumps[2].conditional);
    // Conditions don't nest: two were opened and a single end closes both, so the scan keeps an
    // open-or-not state and no depth.
    EXPECT_FALSE(jumps[3].conditional);
    // Lines count from 1, and the condition lines count too.
    EXPECT_EQ(jumps[2].line, 5);
}

TEST(TargetPageNumber, AcceptsOnlyLabelDigits)
{
    // 0 stands for no usable page, which works because pages start at 1. A leading zero, a space
    // or a sixth digit makes the whole target unusable; nothing is trimmed or cut to fit.
    EXPECT_EQ(targetPageNumber(u"12"), 12);
    EXPECT_EQ(targetPageNumber(u"32767"), 32767);
    EXPECT_EQ(targetPageNumber(u"05"), 0);
    EXPECT_EQ(targetPageNumber(u"0"), 0);
    EXPECT_EQ(targetPageNumber(u"?"), 0);
    EXPECT_EQ(targetPageNumber(u""), 0);
    EXPECT_EQ(targetPageNumber(u"1a"), 0);
    EXPECT_EQ(targetPageNumber(u"12 "), 0);
    EXPECT_EQ(targetPageNumber(u"１"), 0);   // full-width digit
    EXPECT_EQ(targetPageNumber(u"123456"), 0);
}

TEST(EntryHeading, TakesTextAfterTheNumbersColon)
{
    EXPECT_EQ(entryHeading(u"3:"), u"");
    EXPECT_EQ(entryHeading(u"3:序章"), u"序章");
    // The first colon ends the number; later ones belong to the heading.
    EXPECT_EQ(entryHeading(u"12:a:b"), u"a:b");
    EXPECT_EQ(entryHeading(u"10000:x"), u"x");
}

TEST(StoryGraph, EdgesForMovesBranchesAndBrokenTargets)
{
    StoryGraph graph = buildStoryGraph(scenario({
        u"***選択肢X3***\r\n***選択肢：1->2***\r\n***選択肢：2->9***\r\n***選択肢：3->?***",
        u"***条件開始：(A=1)***\r\n***ページ移動：3***\r\n***条件終了***\r\n***ページ移動：03***",
        u"終わり",
    }));
    // Three branches on page 1 and two moves on page 2; the line giving the number of choices
    // makes no edge.
    ASSERT_EQ(graph.edges.size(), 5u);
    struct Expected {
        int from, to;
        JumpTarget state;
        std::u16string key;
        bool conditional;
    };
    const Expected expected[] = {
        {1, 2, JumpTarget::Page, u"1", false},
        {1, 0, JumpTarget::Missing, u"2", false},
        {1, 0, JumpTarget::Unset, u"3", false},
        {2, 3, JumpTarget::Page, u"", true},
        {2, 0, JumpTarget::Other, u"", false},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const StoryEdge& e = graph.edges[i];
        EXPECT_EQ(e.from, expected[i].from);
        // A broken edge has page 0 as its end, and its state tells why: 9 is past the last of
        // three pages, ? is not filled in yet, and 03 is no page label although page 3 exists.
        EXPECT_EQ(e.to, expected[i].to);
        EXPECT_EQ(e.state, expected[i].state);
        EXPECT_EQ(e.broken(), expected[i].state != JumpTarget::Page);
        EXPECT_EQ(e.jump.key, expected[i].key);
        EXPECT_EQ(e.jump.conditional, expected[i].conditional);
    }
}

TEST(StoryGraph, NodesCarryHeadingFirstTextLineAndReachability)
{
    ScenarioData data = scenario({
        u"***タイトル：t***\r\n\r\n朝が来た。\r\n***ページ移動：3***",
        u"誰も来ない。\r\n***ページ移動：1***",
        u"",
    });
    data.entries[0] = u"1:序章";
    StoryGraph graph = buildStoryGraph(data);
    ASSERT_EQ(graph.pageCount(), 3);
    EXPECT_EQ(graph.nodes[0].heading, u"序章");
    // The title command and the empty line are passed over to reach the first line with text.
    EXPECT_EQ(graph.nodes[0].firstLine, u"朝が来た。");
    EXPECT_EQ(graph.nodes[2].firstLine, u"");
    EXPECT_TRUE(graph.nodes[0].reachable);
    // Page 2 jumps to page 1, but nothing jumps to page 2, and outgoing jumps don't make a page
    // reachable.
    EXPECT_FALSE(graph.nodes[1].reachable);   // pages end the game: no fall-through to page 2
    EXPECT_TRUE(graph.nodes[2].reachable);
}

TEST(StoryGraph, WhereFromListsIncomingJumpsInPageAndLineOrder)
{
    StoryGraph graph = buildStoryGraph(scenario({
        u"a\r\n***ページ移動：3***",
        u"***選択肢X2***\r\n***選択肢：1->1***\r\n***選択肢：2->3***",
        u"***ページ移動：3***",
    }));
    auto incoming = graph.whereFrom(3);
    ASSERT_EQ(incoming.size(), 3u);
    EXPECT_EQ(incoming[0]->from, 1);
    EXPECT_EQ(incoming[0]->jump.line, 2);
    EXPECT_EQ(incoming[1]->from, 2);
    EXPECT_EQ(incoming[1]->jump.line, 3);
    // A page that jumps to itself is listed among its own sources.
    EXPECT_EQ(incoming[2]->from, 3);
    EXPECT_TRUE(graph.whereFrom(2).empty());
    // A number outside the graph gives an empty list and no failure, here one past the last page
    // and 0.
    EXPECT_TRUE(graph.whereFrom(4).empty());
    EXPECT_TRUE(graph.whereFrom(0).empty());
}

} // namespace
} // namespace velmora
