// Which jumps the layered layout ranks: into a page that very many pages jump
// to, only the first jump from the level above; the rest are drawn straight
// afterwards, so the hub's rank is not crossed by all of them.
#include <gtest/gtest.h>

#include <string>

#include "core/story/story_graph.h"
#include "map/map_elements.h"
#include "map/map_layout.h"

namespace velmora::map {
namespace {

std::u16string number(int n)
{
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// Pages 1..chain in a row, each also offering a jump to the hub, the page
// after the chain, which ends the game.
ScenarioData chainWithHub(int chain)
{
    ScenarioData data;
    const int hub = chain + 1;
    for (int k = 1; k <= chain; ++k) {
        data.entries.push_back(number(k) + u":場面");
        data.texts.push_back(u"***選択肢X2***\r\n***選択肢：1->" + number(k + 1) + u"***\r\n***選択肢：2->" +
                                 number(hub) + u"***");
    }
    data.entries.push_back(number(hub) + u":終わり");
    data.texts.push_back(u"***終了***");
    return data;
}

int layeredInto(const MapElements& m, const std::string& head)
{
    int count = 0;
    for (const MapEdge& e : m.edges)
        count += e.layered && e.head == head;
    return count;
}

} // namespace

TEST(MapElements, AHubIsRankedByOneJumpAndTheRestAreDrawnAfterwards)
{
    const StoryGraph graph = buildStoryGraph(chainWithHub(30));
    const MapElements m = buildMapElements(graph, 1);
    EXPECT_EQ(layeredInto(m, "p31"), 1);
    // The chain itself still ranks every page below the one before.
    for (int k = 2; k <= 30; ++k)
        EXPECT_EQ(layeredInto(m, "p" + std::to_string(k)), 1) << k;
    // The one that ranks it comes from page 1, the hub's level above.
    for (const MapEdge& e : m.edges)
        if (e.layered && e.head == "p31")
            EXPECT_EQ(e.tail, "p1");
}

TEST(MapElements, APageWithAFewIncomingJumpsKeepsThemAllInLayers)
{
    const StoryGraph graph = buildStoryGraph(chainWithHub(4));
    const MapElements m = buildMapElements(graph, 1);
    int intoEnd = 0;
    for (const MapEdge& e : m.edges)
        intoEnd += e.head == "p5";
    // From pages 1..4 at spans 1 to 2 (pages 3 and 4 are at depth 2 and 3 of
    // a hub at depth 1), so the short ones rank.
    EXPECT_EQ(intoEnd, 5);
    EXPECT_GE(layeredInto(m, "p5"), 2);
}

TEST(MapElements, AMapWithAHubIsLaidOutInLayersWithEveryJumpDrawn)
{
    const StoryGraph graph = buildStoryGraph(chainWithHub(40));
    const auto layout = StoryMapLayout::create(graph, 1);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->kind(), LayoutKind::Layered);
    ASSERT_EQ(layout->geometry().curves.size(), graph.edges.size());
    for (const MapCurve& curve : layout->geometry().curves)
        EXPECT_GE(curve.points.size(), 2u) << curve.edge;
}

} // namespace velmora::map
