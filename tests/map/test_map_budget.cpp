// The story map within its budget: the layered layout runs in a process that
// is stopped at the time budget, the memory limit or a cancel, and a map it
// cannot finish is drawn in page order, still with every page and jump, and
// says so.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "core/text/text.h"
#include "map/map_layout.h"
#include "map/pinned_layout.h"

namespace velmora::map {
namespace {

std::u16string digits(long long n) { return decimal(static_cast<int>(n)); }

// pages pages; every page offers two ways on, to pages anywhere (a fixed
// generator), the last one ends the game.
ScenarioData twoWayStory(int pages)
{
    ScenarioData data;
    // Set afresh in each call, so the same number of pages always draws the same series.
    std::uint32_t seed = 7;
    auto next = [&seed, pages] {
        // Unsigned arithmetic wraps at 32 bits, as this kind of generator needs. The low bits of
        // such a series repeat quickly, so they are shifted out before the remainder. With 1000
        // pages the first step gives 3429651764, then 13397077 after the shift, and so page 78.
        seed = seed * 1103515245u + 12345u;
        return 1 + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(pages));
    };
    for (int p = 1; p <= pages; ++p) {
        // Entries and texts grow together, page p standing at index p - 1 in both. A destination
        // may be the page itself, and both choices may lead to the same page.
        data.entries.push_back(digits(p) + u":場面");
        data.texts.push_back(p == pages ? std::u16string(u"おわり。\r\n***終了***")
                                        : u"道が分かれる。\r\n***選択肢X2***\r\n***選択肢：1->" + digits(next()) +
                                              u"***\r\n***選択肢：2->" + digits(next()) + u"***");
    }
    return data;
}

// Every page has its box, every jump its curve with an arrowhead.
void expectEverythingDrawn(const StoryMapLayout& layout, const StoryGraph& graph)
{
    const MapGeometry& g = layout.geometry();
    // ASSERT macros need a function that returns void, which is why this reports through gtest and
    // returns nothing.
    ASSERT_EQ(g.curves.size(), graph.edges.size());
    for (int page = 1; page <= graph.pageCount(); ++page)
        ASSERT_NE(g.boxOfPage(page), nullptr) << page;
    for (const MapCurve& curve : g.curves) {
        // A cubic Bézier curve takes a start, two control points and an end, so fewer than four
        // points cannot draw a jump.
        EXPECT_GE(curve.points.size(), 4u) << curve.edge;
        EXPECT_TRUE(curve.arrowTip) << curve.edge;
    }
}

TEST(StoryMapBudget, AThousandPagesOfTwoWayChoicesAreLaidOutInLayers)
{
    const StoryGraph graph = buildStoryGraph(twoWayStory(1000));
    std::string error;
    auto layout = StoryMapLayout::create(graph, 1, &error);
    ASSERT_TRUE(layout) << error;
    // Runs with the default limits, so a layout that became too slow or too large for them would
    // show here as page order.
    EXPECT_EQ(layout->kind(), LayoutKind::Layered);
    EXPECT_TRUE(layout->note().empty());
    expectEverythingDrawn(*layout, graph);
}

TEST(StoryMapBudget, PastTheBudgetThePagesStandInPageOrder)
{
#ifdef _WIN32
    GTEST_SKIP() << "the time and memory budgets bound the layout's own process, which Windows does not fork";
#endif
    const StoryGraph graph = buildStoryGraph(twoWayStory(400));
    LayoutOptions options;
    // The layout of 400 pages has to take longer than this for the test to mean anything, so the
    // story should not be made much smaller.
    options.budget = std::chrono::milliseconds(1);
    std::string error;
    auto layout = StoryMapLayout::create(graph, 3, options, &error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->kind(), LayoutKind::PageOrder);
    EXPECT_EQ(layout->pageOrderReason(), PageOrderReason::OverBudget);
    EXPECT_NE(layout->note().find("ページ順"), std::string::npos);
    expectEverythingDrawn(*layout, graph);
    const MapGeometry& g = layout->geometry();
    for (int page = 2; page <= graph.pageCount(); ++page) {
        const MapBox& above = *g.boxOfPage(page - 1);
        const MapBox& box = *g.boxOfPage(page);
        // y grows downwards. The bottom of one box must lie strictly above the top of the next: a
        // box centred at 10 with height 4 ends at 12, and the next has to start beyond that.
        EXPECT_LT(above.center.y + above.height / 2, box.center.y - box.height / 2) << page;
        EXPECT_EQ(g.pageAt(box.center), page);
    }
    auto svg = layout->render("svg");
    ASSERT_TRUE(svg);
    EXPECT_NE(svg->find("id=\"page400\""), std::string::npos);
}

TEST(StoryMapBudget, OverTheMemoryLimitThePagesStandInPageOrder)
{
#ifdef _WIN32
    GTEST_SKIP() << "the time and memory budgets bound the layout's own process, which Windows does not fork";
#endif
    const StoryGraph graph = buildStoryGraph(twoWayStory(1000));
    LayoutOptions options;
    // The time budget keeps its default, and the first test gets the same 1000 pages in layers, so
    // it is this limit alone that forces page order.
    options.memoryLimit = 1;
    auto layout = StoryMapLayout::create(graph, 0, options);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->pageOrderReason(), PageOrderReason::OverMemory);
    expectEverythingDrawn(*layout, graph);
}

TEST(StoryMapBudget, ACancelGivesNoMap)
{
    // Already set when create is called. The options hold a pointer to it, so it has to live until
    // create returns. Unlike a spent budget, a cancel gives no map at all, just the message.
    std::atomic<bool> cancel{true};
    LayoutOptions options;
    options.cancel = &cancel;
    std::string error;
    EXPECT_FALSE(StoryMapLayout::create(buildStoryGraph(twoWayStory(50)), 0, options, &error));
    EXPECT_EQ(error, "取り消しました。");
}

TEST(StoryMapBudget, AMapTooLargeForLayersGoesToPageOrderAtOnce)
{
    ScenarioData data;
    // A plain chain with one jump from each page to the next, so the number of pages and not the
    // tangle of jumps makes the map too large.
    for (int p = 1; p <= 12'001; ++p) {
        data.entries.push_back(digits(p) + u":");
        data.texts.push_back(p < 12'001 ? u"***ページ移動：" + digits(p + 1) + u"***" : u"***終了***");
    }
    const StoryGraph graph = buildStoryGraph(data);
    auto layout = StoryMapLayout::create(graph, 0);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->pageOrderReason(), PageOrderReason::TooLarge);
    expectEverythingDrawn(*layout, graph);
}

TEST(PinnedLayoutText, ReadsBackWhatItWroteAndRefusesACutText)
{
    PinnedLayout pinned;
    pinned.boundingBox = "0.00,0.00,100.00,50.00";
    // The nodes have different numbers of attributes and the second edge has none, so the text
    // must keep an empty item in its place for the indexes to match.
    pinned.nodes = {{{"pos", "10.00,20.00"}, {"width", "1.00"}}, {{"pos", "30.00,40.00"}}};
    pinned.edges = {{{"pos", "e,1.00,2.00 3.00,4.00 5.00,6.00;7.00,8.00"}}, {}};
    const std::string text = pinnedLayoutText(pinned);
    PinnedLayout read;
    ASSERT_TRUE(readPinnedLayout(text, 2, 2, read));
    EXPECT_EQ(read.nodes, pinned.nodes);
    EXPECT_EQ(read.edges, pinned.edges);
    EXPECT_EQ(read.boundingBox, pinned.boundingBox);
    // Losing the last four characters has to be noticed, so that a text broken off while being
    // written is not taken for a whole layout.
    EXPECT_FALSE(readPinnedLayout(text.substr(0, text.size() - 4), 2, 2, read));
    EXPECT_FALSE(readPinnedLayout(text, 1, 2, read));   // a node index beyond the map
}

} // namespace
} // namespace velmora::map
