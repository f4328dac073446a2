/*
 * Puts Graphviz behind one process-wide mutex, creates its single context on first use, and
 * converts between the map's attribute lists and Graphviz's C types. A layout takes a
 * GraphvizLock, fetches the context, declares defaults, assigns values to nodes and edges, then
 * reads the result back through pointText and splineText. The mutex also covers the watcher and
 * the last-laid-out pointer, which have no lock of their own.
 */
#include "map/graphviz_support.h"

#include <cstdio>
#include <utility>

namespace velmora::map {
namespace {

std::mutex& graphvizMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::function<void()>& graphvizWatcher()
{
    static std::function<void()> watcher;
    return watcher;
}

const void* laidOutLast = nullptr;

} // namespace

void noteLaidOut(const void* graph) { laidOutLast = graph; }
const void* lastLaidOut() { return laidOutLast; }

GraphvizLock::GraphvizLock() : lock_(graphvizMutex())
{
    // Runs with the mutex already held, so a watcher that took a GraphvizLock or called
    // watchGraphvizUse would lock it twice.
    if (graphvizWatcher())
        graphvizWatcher()();
}

GraphvizLock::~GraphvizLock() = default;

void watchGraphvizUse(std::function<void()> watcher)
{
    std::lock_guard lock(graphvizMutex());
    graphvizWatcher() = std::move(watcher);
}

#ifdef VELMORA_GRAPHVIZ_BUILTIN_PLUGINS
// Graphviz linked statically: the plugins the map uses are built in.
extern "C" {
extern gvplugin_library_t gvplugin_dot_layout_LTX_library;
extern gvplugin_library_t gvplugin_neato_layout_LTX_library;
extern gvplugin_library_t gvplugin_core_LTX_library;
}
namespace {
lt_symlist_t builtinPlugins[] = {
    {"gvplugin_dot_layout_LTX_library", &gvplugin_dot_layout_LTX_library},
    {"gvplugin_neato_layout_LTX_library", &gvplugin_neato_layout_LTX_library},
    {"gvplugin_core_LTX_library", &gvplugin_core_LTX_library},
    {nullptr, nullptr},
};
} // namespace
#endif

GVC_t* graphvizContext()
{
    static GVC_t* gvc = [] {
        agseterr(AGERR);   // warnings about fonts or sizes are not ours to print
        agseterrf([](char*) { return 0; });
#ifdef VELMORA_GRAPHVIZ_BUILTIN_PLUGINS
        GVC_t* context = gvContextPlugins(builtinPlugins, 0);
#else
        GVC_t* context = gvContext();
#endif
        Agraph_t* g = agopen(const_cast<char*>("warm"), Agdirected, nullptr);
        agnode(g, const_cast<char*>("a"), 1);
        // The layout is freed before agclose because its data hangs on the graph being closed.
        if (gvLayout(context, g, "dot") == 0)
            gvFreeLayout(context, g);
        agclose(g);
        return context;
    }();
    return gvc;
}

// The pointer is valid only while s lives unchanged; a temporary lasts just to the end of the full
// expression.
char* mutableText(const std::string& s) { return const_cast<char*>(s.c_str()); }

void declareAttributes(Agraph_t* g, int kind, const Attributes& defaults)
{
    for (const auto& [name, value] : defaults)
        agattr(g, kind, mutableText(name), mutableText(value));
}

void assignAttributes(void* object, const Attributes& attributes)
{
    // Default that agsafeset declares when the attribute does not exist yet, so names such as
    // "label" need no earlier declaration.
    static char empty[] = "";
    for (const auto& [name, value] : attributes)
        agsafeset(object, mutableText(name), mutableText(value), empty);
}

std::string pointNumber(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

std::string pointText(pointf p) { return pointNumber(p.x) + "," + pointNumber(p.y); }

std::string splineText(const splines* spl)
{
    // Pieces are joined by ";", points by spaces. An end arrow at (5,0) puts "e,5.00,0.00 " before
    // the piece's points.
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

} // namespace velmora::map
