/*
 * Lays out a story map in two passes and keeps the result for drawing and rendering. The first
 * pass decides positions, either along the flow or, when that is too large, fails or runs over its
 * limits, in page order. The second builds a Graphviz graph with those positions written in as
 * attributes and runs the "nop2" engine over it. The constructor then copies boxes and curves out
 * as plain geometry, so hit tests need neither Graphviz nor its lock. Rendering goes back to the
 * kept graph, and a shared record of the graph laid out last tells it whether that graph must be
 * laid out again first.
 */
#include "map/map_layout.h"

#include <graphviz/gvc.h>

#include <algorithm>
#include <cmath>

#include "map/graphviz_support.h"
#include "map/layered_pass.h"
#include "map/map_elements.h"
#include "map/page_order_layout.h"
#include "map/pinned_layout.h"

namespace velmora::map {
namespace {

// Beyond these the layered layout would not finish within seconds (measured
// with bench_map_shapes: 32,767 pages of the usual mix took 52 s in dot
// alone; 10,000 pages of random choices, 1.6 laid-out edges a page and up to
// 2,400 pages at one level, 28 s), so the map is drawn in page order at once.
constexpr std::size_t LayeredPagesAtMost = 12'000;
constexpr std::size_t DensePages = 2'500;
constexpr double DenseEdgesPerPage = 1.3;

// Judges by counts alone, before any layout work is spent. Boxes of broken targets count as pages
// here, because they are nodes too.
bool tooLargeForLayers(const MapElements& m)
{
    const std::size_t pages = m.nodes.size();
    if (pages > LayeredPagesAtMost)
        return true;
    const auto layered = std::count_if(m.edges.begin(), m.edges.end(), [](const MapEdge& e) { return e.layered; });
    // Only edges marked layered weigh in, since the others are drawn straight afterwards. With
    // 3,000 nodes the limit is 3,900 such edges: 3,900 still go to the layered layout, 3,901 do
    // not.
    return pages > DensePages && static_cast<double>(layered) > DenseEdgesPerPage * static_cast<double>(pages);
}

// Call this only for a pass that ended without a layout and was not cancelled: Done and Cancelled
// would fall into the default and read as a failure.
PageOrderReason reasonOf(PassEnd end)
{
    switch (end) {
    case PassEnd::OverBudget: return PageOrderReason::OverBudget;
    case PassEnd::OverMemory: return PageOrderReason::OverMemory;
    default: return PageOrderReason::LayeredFailed;
    }
}

} // namespace

// The borders belong to the box: one 72 points wide holds points up to 36 left or right of its
// center.
bool MapBox::contains(MapPoint p) const
{
    return std::abs(p.x - center.x) <= width / 2 && std::abs(p.y - center.y) <= height / 2;
}

// Scans the boxes in order, so the first match wins where boxes overlap. A point on a broken
// target's box gives 0, like empty ground.
int MapGeometry::pageAt(MapPoint p) const
{
    for (const MapBox& box : boxes)
        if (box.page != 0 && box.contains(p))
            return box.page;
    return 0;
}

// Relies on page n standing at index n - 1. The last test catches broken targets, which follow the
// pages: with 10 pages and 2 broken targets, asking for page 11 reaches a box whose page is 0 and
// gives null. The pointer lives only as long as the geometry.
const MapBox* MapGeometry::boxOfPage(int page) const
{
    if (page < 1 || page > static_cast<int>(boxes.size()) || boxes[page - 1].page != page)
        return nullptr;
    return &boxes[page - 1];
}

// Owns the Graphviz graph together with its layout. The node and edge pointers belong to g and die
// with it.
struct StoryMapLayout::Graph {
    Agraph_t* g = nullptr;
    std::vector<Agnode_t*> nodes;   // in MapElements order
    std::vector<Agedge_t*> edges;   // by StoryGraph edge index
    // Parallel to nodes: the page number of each, 0 for a broken target.
    std::vector<int> nodePages;
    // True only while g carries a finished layout, which must then be freed before g is closed.
    bool laidOut = false;

    // The owner holds a GraphvizLock.
    ~Graph()
    {
        if (lastLaidOut() == this)
            noteLaidOut(nullptr);   // a later graph may come at the same address
        if (laidOut)
            gvFreeLayout(graphvizContext(), g);
        if (g)
            agclose(g);
    }
};

namespace {

// Graphviz's y grows upwards and its box need not start at 0. In a box from (0,0) to (200,100),
// the point (50,90) becomes (50,10).
MapPoint flipped(pointf p, const boxf& bb) { return {p.x - bb.LL.x, bb.UR.y - p.y}; }

MapCurve readCurve(int index, Agedge_t* e, const boxf& bb)
{
    MapCurve curve;
    curve.edge = index;
    // An edge without a spline keeps an empty point list, but still takes its place in the curves.
    if (const splines* spl = ED_spl(e)) {
        for (int i = 0; i < spl->size; ++i) {
            const bezier& bz = spl->list[i];
            for (int k = 0; k < bz.size; ++k)
                curve.points.push_back(flipped(bz.list[k], bb));
            // The tip is stored apart from the control points: the spline itself stops where the
            // arrowhead begins.
            if (bz.eflag)
                curve.arrowTip = flipped(bz.ep, bb);
        }
    }
    // The label pointer is null for an edge without a label, and the position means something only
    // once "set" is true.
    if (ED_label(e) && ED_label(e)->set)
        curve.labelAt = flipped(ED_label(e)->pos, bb);
    return curve;
}

} // namespace

// Needs a graph that has just been laid out, with the lock held. It reads geometry only; create()
// fills in the kind, the reason and the budget afterwards.
StoryMapLayout::StoryMapLayout(std::unique_ptr<Graph> graph) : graph_(std::move(graph))
{
    Agraph_t* g = graph_->g;
    const boxf bb = GD_bb(g);
    geometry_.width = bb.UR.x - bb.LL.x;
    geometry_.height = bb.UR.y - bb.LL.y;
    for (std::size_t i = 0; i < graph_->nodes.size(); ++i) {
        Agnode_t* n = graph_->nodes[i];
        // Graphviz gives node sizes in inches but positions in points, hence the factor: 1.5
        // inches become 108 points.
        geometry_.boxes.push_back({graph_->nodePages[i], flipped(ND_coord(n), bb), ND_width(n) * 72,
                                   ND_height(n) * 72});
    }
    for (std::size_t i = 0; i < graph_->edges.size(); ++i)
        geometry_.curves.push_back(readCurve(static_cast<int>(i), graph_->edges[i], bb));
}

StoryMapLayout::~StoryMapLayout()
{
    GraphvizLock lock;
    // Released by hand while the lock is held: left to the member's own destruction, it would run
    // after the lock is gone.
    graph_.reset();
}

std::unique_ptr<StoryMapLayout> StoryMapLayout::create(const StoryGraph& story, int currentPage,
                                                       std::string* error)
{
    return create(story, currentPage, LayoutOptions{}, error);
}

std::unique_ptr<StoryMapLayout> StoryMapLayout::create(const StoryGraph& story, int currentPage,
                                                       const LayoutOptions& options, std::string* error)
{
    // Also writes the error text, so a caller of this lambda only has to return null.
    auto cancelled = [&] {
        if (!options.cancel || !options.cancel->load())
            return false;
        if (error)
            *error = "取り消しました。";
        return true;
    };
    auto tell = [&](LayoutStage stage) {
        if (options.stage)
            options.stage(stage);
    };
    if (cancelled())
        return nullptr;
    const MapElements m = buildMapElements(story, currentPage);
    PinnedLayout pinned;
    PageOrderReason reason = PageOrderReason::None;
    std::string why;
    if (tooLargeForLayers(m)) {
        reason = PageOrderReason::TooLarge;
    } else {
        tell(LayoutStage::Layers);
        const PassEnd end = runLayeredPass(m, options, pinned, &why);
        // A cancelled pass ends the whole call; the other unfinished ends fall back to page order.
        if (end == PassEnd::Cancelled) {
            if (error)
                *error = "取り消しました。";
            return nullptr;
        }
        if (end != PassEnd::Done)
            reason = reasonOf(end);
    }
    if (reason != PageOrderReason::None) {
        if (cancelled())
            return nullptr;
        tell(LayoutStage::PageOrder);
        // Replaces the pinned layout as a whole, so nothing a stopped layered pass may have put
        // there survives.
        pinned = pageOrderLayout(m, story);
    }
    if (cancelled())
        return nullptr;
    tell(LayoutStage::Drawing);
    drawRemainingStraight(m, pinned);
    // The last look at the cancel flag: from here on the call runs to its end.
    if (cancelled())
        return nullptr;

    // The second pass: every box and every laid-out edge stays where the first
    // put it; the remaining edges are drawn straight.
    GraphvizLock lock;
    // Declared after the lock, so that on an early return the graph is destroyed first, while the
    // lock is still held.
    auto graph = std::make_unique<Graph>();
    graph->g = agopen(const_cast<char*>("story"), Agdirected, nullptr);
    Agraph_t* g = graph->g;
    declareAttributes(g, AGRAPH, m.graph);
    declareAttributes(g, AGRAPH, {{"splines", "line"}, {"bb", pinned.boundingBox}});
    declareAttributes(g, AGNODE, m.nodeDefaults);
    declareAttributes(g, AGEDGE, m.edgeDefaults);
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        Agnode_t* n = agnode(g, mutableText(m.nodes[i].id), 1);
        assignAttributes(n, m.nodes[i].attributes);
        assignAttributes(n, pinned.nodes[i]);
        graph->nodes.push_back(n);
        graph->nodePages.push_back(m.nodes[i].page);
    }
    graph->edges.resize(m.edges.size());
    for (std::size_t i = 0; i < m.edges.size(); ++i) {
        const MapEdge& e = m.edges[i];
        // The final 0 only looks a node up and creates none, so the ends of an edge must already
        // be among the nodes added above.
        Agnode_t* tail = agnode(g, mutableText(e.tail), 0);
        Agnode_t* head = agnode(g, mutableText(e.head), 0);
        // The key keeps parallel jumps apart: edges 3 and 7 between the same two pages become "e3"
        // and "e7" instead of one edge.
        Agedge_t* edge = agedge(g, tail, head, mutableText("e" + std::to_string(e.edge)), 1);
        assignAttributes(edge, e.attributes);
        assignAttributes(edge, pinned.edges[i]);
        // Filed under the story's edge index, not the position in m.edges, so the curves come out
        // in story order. The indices must therefore run from 0 to the edge count without gaps or
        // repeats.
        graph->edges[e.edge] = edge;
    }
    noteLaidOut(graph.get());
    if (gvLayout(graphvizContext(), g, "nop2") != 0) {
        // After a failure no graph counts as the last one laid out, so the next render of any
        // other map lays that map out again.
        noteLaidOut(nullptr);
        if (error)
            *error = aglasterr() ? aglasterr() : "Graphviz could not route the map";
        return nullptr;
    }
    graph->laidOut = true;
    // The constructor is private, which rules out std::make_unique.
    auto layout = std::unique_ptr<StoryMapLayout>(new StoryMapLayout(std::move(graph)));
    layout->kind_ = reason == PageOrderReason::None ? LayoutKind::Layered : LayoutKind::PageOrder;
    layout->reason_ = reason;
    layout->budget_ = options.budget;
    return layout;
}

std::string StoryMapLayout::note() const
{
    const std::string how = "ストーリーマップをページ順に並べて描きました (次のページへは下向きの矢印、"
                            "先へ進む移動は右、戻る移動は左の弧)。";
    switch (reason_) {
    case PageOrderReason::None: return {};
    case PageOrderReason::TooLarge: return "ページが多いか分かれ道が込み入っていて流れに沿った配置に時間がかかるため、" + how;
    case PageOrderReason::OverBudget:
        // Budgets from 1,000 ms up are given in whole seconds, shorter ones in milliseconds:
        // 20,000 reads as 20 秒, 500 as 500 ミリ秒.
        return "流れに沿った配置が " +
               (budget_.count() >= 1000 ? std::to_string(budget_.count() / 1000) + " 秒"
                                        : std::to_string(budget_.count()) + " ミリ秒") +
               "で終わらなかったため、" + how;
    case PageOrderReason::OverMemory: return "流れに沿った配置に使えるメモリを超えたため、" + how;
    case PageOrderReason::LayeredFailed: return "Graphviz で流れに沿って配置できなかったため、" + how;
    }
    return {};
}

std::optional<std::string> StoryMapLayout::render(const char* format, double dotsPerInch) const
{
    GraphvizLock lock;
    if (lastLaidOut() != graph_.get()) {
        // Another graph was laid out since: the same pinned layout again, so
        // that the renderer reads this graph's attributes.
        gvFreeLayout(graphvizContext(), graph_->g);
        // Cleared until the new layout succeeds, so that after a failure the destructor does not
        // free a layout that is not there.
        graph_->laidOut = false;
        noteLaidOut(graph_.get());
        if (gvLayout(graphvizContext(), graph_->g, "nop2") != 0) {
            noteLaidOut(nullptr);
            return std::nullopt;
        }
        graph_->laidOut = true;
    }
    // The renderer takes the resolution the layout read from the graph.
    const double layoutDpi = GD_drawing(graph_->g)->dpi;
    if (dotsPerInch > 0)
        GD_drawing(graph_->g)->dpi = dotsPerInch;
    char* data = nullptr;
    unsigned int length = 0;
    const int failed = gvRenderData(graphvizContext(), graph_->g, format, &data, &length);
    // Put back before either return, so a later call with 0 draws at the layout's own resolution
    // again.
    GD_drawing(graph_->g)->dpi = layoutDpi;
    if (failed != 0 || !data)
        return std::nullopt;
    // Built with the length because PNG data contains zero bytes. The buffer is Graphviz's and
    // goes back through its own free function.
    std::string bytes(data, length);
    gvFreeRenderData(data);
    return bytes;
}

} // namespace velmora::map
