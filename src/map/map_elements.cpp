#include "map/map_elements.h"

#include "core/text/text.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace velmora::map {
namespace {

constexpr std::size_t HeadingShown = 20;     // code points of a heading in a box
constexpr std::size_t FirstLineShown = 16;   // code points of the first text line
constexpr int ShortSpan = 2;                 // depth difference (either way) still laid out in layers
// A page with more incoming jumps than this is a hub: ranked through all of
// them, its rank fills with edges whose crossings dot minimises for most of
// the map's time (a 1,000-page map whose jumps go to five hubs: 95% of 3 s).
constexpr int HubIncoming = 12;

// UTF-8 of at most limit code points of text, with "…" when cut. Lone
// surrogates become U+FFFD; a backslash is doubled for Graphviz.
std::string shortUtf8(std::u16string_view text, std::size_t limit)
{
    // Counts code points in shown but UTF-16 units in end, so the cut cannot split a surrogate
    // pair.
    std::size_t end = 0;
    for (std::size_t shown = 0; end < text.size() && shown < limit; ++shown)
        end += codePointAt(text, end).length;
    // Backslashes are doubled after the cut, so the added ones do not use up the limit.
    std::u16string shownText;
    for (const char16_t c : text.substr(0, end)) {
        if (c == u'\\')
            shownText += u'\\';
        shownText += c;
    }
    std::string out = toUtf8(shownText);
    if (end < text.size())
        out += "\u2026";
    return out;
}

std::string nodeLabel(const StoryNode& node)
{
    std::string label = std::to_string(node.page);
    if (!node.heading.empty())
        label += ": " + shortUtf8(node.heading, HeadingShown);
    // Writes a backslash and an "n", which Graphviz reads as a line break. It is added outside
    // shortUtf8, which would double the backslash. Page 3 with heading "Start" and first line "Hi"
    // gives "3: Start\nHi".
    if (!node.firstLine.empty())
        label += "\\n" + shortUtf8(node.firstLine, FirstLineShown);
    return label;
}

Attributes pageAttributes(const StoryNode& node, int currentPage)
{
    Attributes a{{"label", nodeLabel(node)}, {"id", "page" + std::to_string(node.page)}};
    // Tested first, so a current page that is also unreachable gets the highlight, not the grey.
    if (node.page == currentPage) {
        a.insert(a.end(), {{"fillcolor", "#fff2a8"}, {"color", "#c07000"}, {"penwidth", "3"}});
    } else if (!node.reachable) {
        a.insert(a.end(), {{"fillcolor", "#e4e4e4"}, {"color", "#a0a0a0"}, {"fontcolor", "#808080"}});
    }
    return a;
}

std::string brokenTargetLabel(const StoryEdge& edge)
{
    return edge.jump.target.empty() ? std::string("(なし)") : shortUtf8(edge.jump.target, HeadingShown);
}

Attributes edgeAttributes(const StoryEdge& edge)
{
    Attributes a;
    // A key longer than one code point is cut: "AB" is shown as "A…".
    if (!edge.jump.key.empty())
        a.emplace_back("label", shortUtf8(edge.jump.key, 1));
    if (edge.jump.conditional)
        a.emplace_back("style", "dashed");
    if (edge.broken())
        a.insert(a.end(), {{"color", "#d00000"}, {"fontcolor", "#d00000"}});
    return a;
}

// Depth of each page in a breadth-first walk from page 1, then from each page
// not yet reached, in page order.
std::vector<int> flowDepths(const StoryGraph& graph)
{
    const int count = graph.pageCount();
    std::vector<std::vector<int>> outgoing(count);
    // Edges without a target page are left out; 0 would index before the start of depth.
    for (const StoryEdge& edge : graph.edges)
        if (edge.to != 0)
            outgoing[edge.from - 1].push_back(edge.to);
    std::vector<int> depth(count, -1);
    std::deque<int> queue;
    for (int root = 1; root <= count; ++root) {
        // A page keeps the depth of the first walk that reaches it. With edges 1 to 2 and 3 to 2,
        // page 2 has depth 1 from page 1, and page 3 then starts its own walk at 0.
        if (depth[root - 1] >= 0)
            continue;
        depth[root - 1] = 0;
        queue.push_back(root);
        while (!queue.empty()) {
            int page = queue.front();
            queue.pop_front();
            for (int to : outgoing[page - 1]) {
                // The depth is set when a page is queued, so loops and duplicate edges never queue
                // it twice.
                if (depth[to - 1] < 0) {
                    depth[to - 1] = depth[page - 1] + 1;
                    queue.push_back(to);
                }
            }
        }
    }
    return depth;
}

bool isUpward(const StoryEdge& edge, const std::vector<int>& depth)
{
    // Strictly smaller: an edge within one level, or from a page to itself, is not upward.
    return edge.to != 0 && depth[edge.to - 1] < depth[edge.from - 1];
}

int widestLevel(const std::vector<int>& depth)
{
    // Depths stay below the page count, so they fit; with no pages the result is 0.
    std::vector<int> count(depth.size() + 1, 0);
    int widest = 0;
    for (int d : depth)
        widest = std::max(widest, ++count[d]);
    return widest;
}

bool isLayered(const StoryEdge& edge, const std::vector<int>& depth)
{
    if (edge.to == 0)
        return true;   // a broken target is a leaf below its page
    int span = std::abs(depth[edge.to - 1] - depth[edge.from - 1]);
    // Depth 3 to 1 has span 2 and is layered as well as upward; depth 0 to 3 is not layered, nor
    // is a span of 0.
    return span >= 1 && span <= ShortSpan;
}

// Into a hub, only the first jump from a page one level above still ranks it;
// the others are drawn straight afterwards, as long jumps are.
void dropHubEdgesFromLayers(const StoryGraph& graph, const std::vector<int>& depth, std::vector<MapEdge>& edges)
{
    std::vector<int> incoming(depth.size(), 0);
    for (const StoryEdge& edge : graph.edges)
        if (edge.to != 0)
            ++incoming[edge.to - 1];
    std::vector<bool> kept(depth.size(), false);
    for (std::size_t i = 0; i < graph.edges.size(); ++i) {
        const StoryEdge& edge = graph.edges[i];
        if (edge.to == 0 || incoming[edge.to - 1] <= HubIncoming || !edges[i].layered)
            continue;
        const bool ranks = depth[edge.from - 1] + 1 == depth[edge.to - 1];
        if (ranks && !kept[edge.to - 1])
            kept[edge.to - 1] = true;
        else
            edges[i].layered = false;
    }
}

} // namespace

std::string labelText(std::u16string_view text)
{
    // No limit, so nothing is cut; only the backslash doubling and the UTF-8 conversion apply.
    return shortUtf8(text, std::u16string_view::npos);
}

MapElements buildMapElements(const StoryGraph& graph, int currentPage)
{
    MapElements m;
    m.graph = {{"rankdir", "TB"}, {"nodesep", "0.3"}, {"ranksep", "0.4"},
               {"fontname", "sans-serif"}, {"outputorder", "edgesfirst"}};
    m.nodeDefaults = {{"shape", "box"}, {"style", "filled"}, {"fillcolor", "#ffffff"},
                      {"fontname", "sans-serif"}, {"fontsize", "11"}};
    m.edgeDefaults = {{"fontname", "sans-serif"}, {"fontsize", "10"}, {"arrowsize", "0.7"}};
    for (const StoryNode& node : graph.nodes)
        m.nodes.push_back({"p" + std::to_string(node.page), node.page, pageAttributes(node, currentPage)});
    const std::vector<int> depth = flowDepths(graph);
    m.widestLevel = widestLevel(depth);
    for (std::size_t i = 0; i < graph.edges.size(); ++i) {
        const StoryEdge& edge = graph.edges[i];
        MapEdge e{static_cast<int>(i), "p" + std::to_string(edge.from), {}, isLayered(edge, depth),
                  isUpward(edge, depth), edgeAttributes(edge)};
        if (edge.to != 0) {
            e.head = "p" + std::to_string(edge.to);
        } else {
            e.head = "x" + std::to_string(i);
            m.nodes.push_back({e.head, 0, {{"label", brokenTargetLabel(edge)}, {"shape", "box"},
                                           {"style", "dashed"}, {"color", "#d00000"},
                                           {"fontcolor", "#d00000"}}});
        }
        m.edges.push_back(std::move(e));
    }
    dropHubEdgesFromLayers(graph, depth, m.edges);
    return m;
}

} // namespace velmora::map
