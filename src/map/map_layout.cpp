#include "map/map_layout.h"

#include <graphviz/gvc.h>

#include <cmath>
#include <cstdio>

#include "map/map_elements.h"

namespace velmora::map {
namespace {

// Beyond this many boxes the layered layout trades placement quality for
// time: fewer rounds of crossing reduction and of x-coordinate refinement.
constexpr std::size_t LargeMap = 1500;

#ifdef VELMORA_GRAPHVIZ_BUILTIN_PLUGINS
// Graphviz linked statically: the plugins the map uses are built in.
extern "C" {
extern gvplugin_library_t gvplugin_dot_layout_LTX_library;
extern gvplugin_library_t gvplugin_neato_layout_LTX_library;
extern gvplugin_library_t gvplugin_core_LTX_library;
}
lt_symlist_t builtinPlugins[] = {
    {"gvplugin_dot_layout_LTX_library", &gvplugin_dot_layout_LTX_library},
    {"gvplugin_neato_layout_LTX_library", &gvplugin_neato_layout_LTX_library},
    {"gvplugin_core_LTX_library", &gvplugin_core_LTX_library},
    {nullptr, nullptr},
};
#endif

GVC_t* context()
{
    // One context for the process: creating it loads the plugin list.
    static GVC_t* gvc = [] {
        agseterr(AGERR);   // warnings about fonts or sizes are not ours to print
        agseterrf([](char*) { return 0; });
#ifdef VELMORA_GRAPHVIZ_BUILTIN_PLUGINS
        return gvContextPlugins(builtinPlugins, 0);
#else
        return gvContext();
#endif
    }();
    return gvc;
}

char* mutableText(const std::string& s) { return const_cast<char*>(s.c_str()); }

void declare(Agraph_t* g, int kind, const Attributes& defaults)
{
    for (const auto& [name, value] : defaults)
        agattr(g, kind, mutableText(name), mutableText(value));
}

void assign(void* object, const Attributes& attributes)
{
    static char empty[] = "";
    for (const auto& [name, value] : attributes)
        agsafeset(object, mutableText(name), mutableText(value), empty);
}

std::string number(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

std::string pointText(pointf p) { return number(p.x) + "," + number(p.y); }

// Writes the spline of a laid-out edge as its "pos" attribute, at full
// precision, so the second pass keeps it as it is.
std::string splineText(const splines* spl)
{
    std::string out;
    for (int i = 0; i < spl->size; ++i) {
        const bezier& bz = spl->list[i];
        if (!out.empty())
            out += ";";
        if (bz.eflag)
            out += "e," + pointText(bz.ep) + " ";
        if (bz.sflag)
            out += "s," + pointText(bz.sp) + " ";
        for (int k = 0; k < bz.size; ++k)
            out += (k ? " " : "") + pointText(bz.list[k]);
    }
    return out;
}

// Turns the first pass's result into attributes that the "nop2" layout reads
// back: every box pinned where it stands, every edge's spline kept.
void pinLayout(Agraph_t* g)
{
    static char empty[] = "";
    for (Agnode_t* n = agfstnode(g); n; n = agnxtnode(g, n)) {
        agsafeset(n, const_cast<char*>("pos"), mutableText(pointText(ND_coord(n))), empty);
        agsafeset(n, const_cast<char*>("width"), mutableText(number(ND_width(n))), empty);
        agsafeset(n, const_cast<char*>("height"), mutableText(number(ND_height(n))), empty);
        for (Agedge_t* e = agfstout(g, n); e; e = agnxtout(g, e)) {
            if (ED_spl(e))
                agsafeset(e, const_cast<char*>("pos"), mutableText(splineText(ED_spl(e))), empty);
            if (ED_label(e) && ED_label(e)->set)
                agsafeset(e, const_cast<char*>("lp"), mutableText(pointText(ED_label(e)->pos)), empty);
        }
    }
    boxf bb = GD_bb(g);
    agsafeset(g, const_cast<char*>("bb"),
              mutableText(pointText(bb.LL) + "," + pointText(bb.UR)), empty);
}

} // namespace

bool MapBox::contains(MapPoint p) const
{
    return std::abs(p.x - center.x) <= width / 2 && std::abs(p.y - center.y) <= height / 2;
}

int MapGeometry::pageAt(MapPoint p) const
{
    for (const MapBox& box : boxes)
        if (box.page != 0 && box.contains(p))
            return box.page;
    return 0;
}

const MapBox* MapGeometry::boxOfPage(int page) const
{
    if (page < 1 || page > static_cast<int>(boxes.size()) || boxes[page - 1].page != page)
        return nullptr;
    return &boxes[page - 1];
}

struct StoryMapLayout::Graph {
    Agraph_t* g = nullptr;
    std::vector<Agnode_t*> nodes;   // in MapElements order
    std::vector<Agedge_t*> edges;   // by StoryGraph edge index
    std::vector<int> nodePages;
    bool laidOut = false;

    ~Graph()
    {
        if (laidOut)
            gvFreeLayout(context(), g);
        if (g)
            agclose(g);
    }

    void addEdges(const MapElements& m, bool layered)
    {
        for (const MapEdge& e : m.edges) {
            if (e.layered != layered)
                continue;
            std::string name = "e" + std::to_string(e.edge);
            Agnode_t* tail = agnode(g, mutableText(e.tail), 0);
            Agnode_t* head = agnode(g, mutableText(e.head), 0);
            Agedge_t* edge = agedge(g, tail, head, mutableText(name), 1);
            assign(edge, e.attributes);
            edges[e.edge] = edge;
        }
    }
};

namespace {

MapPoint flipped(pointf p, const boxf& bb) { return {p.x - bb.LL.x, bb.UR.y - p.y}; }

MapCurve readCurve(int index, Agedge_t* e, const boxf& bb)
{
    MapCurve curve;
    curve.edge = index;
    if (const splines* spl = ED_spl(e)) {
        for (int i = 0; i < spl->size; ++i) {
            const bezier& bz = spl->list[i];
            for (int k = 0; k < bz.size; ++k)
                curve.points.push_back(flipped(bz.list[k], bb));
            if (bz.eflag)
                curve.arrowTip = flipped(bz.ep, bb);
        }
    }
    if (ED_label(e) && ED_label(e)->set)
        curve.labelAt = flipped(ED_label(e)->pos, bb);
    return curve;
}

} // namespace

StoryMapLayout::StoryMapLayout(std::unique_ptr<Graph> graph) : graph_(std::move(graph))
{
    Agraph_t* g = graph_->g;
    const boxf bb = GD_bb(g);
    geometry_.width = bb.UR.x - bb.LL.x;
    geometry_.height = bb.UR.y - bb.LL.y;
    for (std::size_t i = 0; i < graph_->nodes.size(); ++i) {
        Agnode_t* n = graph_->nodes[i];
        geometry_.boxes.push_back({graph_->nodePages[i], flipped(ND_coord(n), bb), ND_width(n) * 72,
                                   ND_height(n) * 72});
    }
    for (std::size_t i = 0; i < graph_->edges.size(); ++i)
        geometry_.curves.push_back(readCurve(static_cast<int>(i), graph_->edges[i], bb));
}

StoryMapLayout::~StoryMapLayout() = default;

std::unique_ptr<StoryMapLayout> StoryMapLayout::create(const StoryGraph& story, int currentPage,
                                                       std::string* error)
{
    const MapElements m = buildMapElements(story, currentPage);
    auto graph = std::make_unique<Graph>();
    graph->g = agopen(const_cast<char*>("story"), Agdirected, nullptr);
    Agraph_t* g = graph->g;
    declare(g, AGRAPH, m.graph);
    if (m.nodes.size() > LargeMap)
        declare(g, AGRAPH, {{"nslimit", "0.01"}, {"nslimit1", "0.5"}, {"mclimit", "0.05"}, {"remincross", "false"}});
    declare(g, AGNODE, m.nodeDefaults);
    declare(g, AGEDGE, m.edgeDefaults);
    for (const MapNode& node : m.nodes) {
        Agnode_t* n = agnode(g, mutableText(node.id), 1);
        assign(n, node.attributes);
        graph->nodes.push_back(n);
        graph->nodePages.push_back(node.page);
    }
    graph->edges.resize(m.edges.size());
    // First pass: the layered layout of the short downward edges.
    graph->addEdges(m, true);
    GVC_t* gvc = context();
    if (gvLayout(gvc, g, "dot") != 0) {
        if (error)
            *error = aglasterr() ? aglasterr() : "Graphviz could not lay out the map";
        return nullptr;
    }
    pinLayout(g);
    gvFreeLayout(gvc, g);
    // Second pass: boxes and splines stay; the remaining edges are drawn straight.
    graph->addEdges(m, false);
    declare(g, AGRAPH, {{"splines", "line"}});
    if (gvLayout(gvc, g, "nop2") != 0) {
        if (error)
            *error = aglasterr() ? aglasterr() : "Graphviz could not route the map";
        return nullptr;
    }
    graph->laidOut = true;
    return std::unique_ptr<StoryMapLayout>(new StoryMapLayout(std::move(graph)));
}

std::optional<std::string> StoryMapLayout::render(const char* format) const
{
    char* data = nullptr;
    unsigned int length = 0;
    if (gvRenderData(context(), graph_->g, format, &data, &length) != 0 || !data)
        return std::nullopt;
    std::string bytes(data, length);
    gvFreeRenderData(data);
    return bytes;
}

} // namespace velmora::map
