/*
 * Takes a five-page branching story through layout, rendering and export, checking each stage by
 * what comes out of it. StoryMapLayout::create turns a story graph into a layout whose geometry
 * gives boxes and curves and whose render gives the bytes of a named format. exportStoryMap starts
 * from the scenario itself and picks the format from the file extension. PNG expectations differ
 * on Windows, where that format is refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "map/map_export.h"
#include "map/map_layout.h"

namespace velmora::map {
namespace {

// A small branching story: a choice on page 1, a conditional branch, a loop
// back to the start, a broken and an unset branch, and an unreachable page.
ScenarioData branchingStory()
{
    // Page 1 leads to page 9, which does not exist, and page 3 to a question mark. These two
    // become the broken targets that get boxes of their own.
    return {{u"1:序章", u"2:森", u"3:町", u"4:結末", u"5:没"},
            {u"朝が来た。\r\n***選択肢X3***\r\n***選択肢：1->2***\r\n***選択肢：2->3***\r\n***選択肢：3->9***",
             u"森は暗い。\r\n***条件開始：(A>1)***\r\n***選択肢：1->4***\r\n***条件終了***\r\n***ページ移動：1***",
             u"町はにぎやか。\r\n***選択肢X2***\r\n***選択肢：1->4***\r\n***選択肢：2->?***",
             u"おしまい。\r\n***終了***",
             u"使わない場面。\r\n***ページ移動：4***"}};
}

TEST(StoryMapLayout, PlacesEveryPageAndRoutesEveryEdge)
{
    StoryGraph graph = buildStoryGraph(branchingStory());
    std::string error;
    auto layout = StoryMapLayout::create(graph, 2, &error);
    ASSERT_TRUE(layout) << error;
    const MapGeometry& g = layout->geometry();
    ASSERT_EQ(g.boxes.size(), 7u);   // five pages, two broken targets
    EXPECT_EQ(g.curves.size(), graph.edges.size());
    for (int page = 1; page <= 5; ++page) {
        const MapBox* box = g.boxOfPage(page);
        ASSERT_NE(box, nullptr);
        EXPECT_GT(box->width, 0);
        // The half unit of slack here and below allows for rounding at the edge of the drawing.
        EXPECT_GE(box->center.x - box->width / 2, -0.5);
        EXPECT_LE(box->center.y + box->height / 2, g.height + 0.5);
        EXPECT_EQ(g.pageAt(box->center), page);
    }
    // Zero means that no page lies at the point, which is unambiguous because pages start at 1.
    EXPECT_EQ(g.pageAt({-10, -10}), 0);
    // The flow runs downwards: the start above its choices, the end below them.
    EXPECT_LT(g.boxOfPage(1)->center.y, g.boxOfPage(2)->center.y);
    EXPECT_LT(g.boxOfPage(3)->center.y, g.boxOfPage(4)->center.y);
    for (const MapCurve& curve : g.curves) {
        SCOPED_TRACE(curve.edge);
        EXPECT_GE(curve.points.size(), 4u);
        EXPECT_TRUE(curve.arrowTip);
        // Only jumps with a key must have a place for a label; the others are not checked for one.
        if (!graph.edges[curve.edge].jump.key.empty())
            EXPECT_TRUE(curve.labelAt);
    }
}

TEST(StoryMapLayout, RendersSvgAndPngWithGraphviz)
{
    // The graph is a temporary that is gone after this statement, so the renders below must work
    // from what the layout itself holds.
    auto layout = StoryMapLayout::create(buildStoryGraph(branchingStory()), 1);
    ASSERT_TRUE(layout);
    auto svg = layout->render("svg");
    ASSERT_TRUE(svg);
    EXPECT_NE(svg->find("<svg"), std::string::npos);
    EXPECT_NE(svg->find("id=\"page5\""), std::string::npos);
    EXPECT_NE(svg->find("序章"), std::string::npos);
#ifdef _WIN32
    // Graphviz for Windows is built without cairo: PNG is refused, not faked.
    EXPECT_FALSE(layout->render("png:cairo"));
#else
    auto png = layout->render("png:cairo");
    ASSERT_TRUE(png);
    // These eight bytes are the standard PNG signature.
    EXPECT_EQ(png->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
#endif
    // An unknown format gives an empty result rather than an exception.
    EXPECT_FALSE(layout->render("no-such-format"));
}

TEST(StoryMapLayout, LaysOutASinglePageWithoutJumps)
{
    // The smallest map: one page with a blank heading and no text, so there is a box but no curve.
    auto layout = StoryMapLayout::create(buildStoryGraph({{u"1:"}, {u""}}), 1);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->geometry().boxes.size(), 1u);
    EXPECT_TRUE(layout->geometry().curves.empty());
}

std::string readFile(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as written, with no line-end conversion on Windows, and lets the
    // PNG be read unchanged.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ExportStoryMap, WritesTheFormatOfTheExtension)
{
    // A name of its own: test programs of other builds may run at the same time.
    const auto dir = std::filesystem::temp_directory_path() / ("velmora_map_export-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    struct Row {
        const char* name;
        std::string begins;
    };
#ifdef _WIN32
    const Row rows[] = {{"map.svg", "<?xml"}, {"map.dot", "digraph story {"}};
#else
    // The upper-case name shows that the extension is matched without regard to case.
    const Row rows[] = {{"map.svg", "<?xml"}, {"MAP.PNG", "\x89PNG"}, {"map.dot", "digraph story {"}};
#endif
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string error;
        ASSERT_TRUE(exportStoryMap(branchingStory(), 1, dir / row.name, &error)) << error;
        // Only the opening bytes are compared, enough to tell the formats apart without fixing the
        // whole output.
        EXPECT_EQ(readFile(dir / row.name).substr(0, row.begins.size()), row.begins);
    }
    std::string error;
#ifdef _WIN32
    EXPECT_FALSE(exportStoryMap(branchingStory(), 1, dir / "MAP.PNG", &error));
    EXPECT_NE(error.find("png"), std::string::npos) << error;
    // A refused format must not leave an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "MAP.PNG"));
#endif
    // The message for an unknown extension has to mention .svg, so the user learns of one that
    // works.
    EXPECT_FALSE(exportStoryMap(branchingStory(), 1, dir / "map.jpg", &error));
    EXPECT_NE(error.find(".svg"), std::string::npos);
    // The extension is valid here but the folder is not there: the export fails rather than
    // creating it.
    EXPECT_FALSE(exportStoryMap(branchingStory(), 1, dir / "missing" / "map.svg", &error));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace velmora::map
