#pragma once
// Small helpers around Graphviz's C interface shared by the layout passes.
#include <graphviz/gvc.h>

#include <functional>
#include <mutex>
#include <string>

#include "map/map_elements.h"

namespace velmora::map {

// Graphviz keeps process-wide state (the context and its plugins, the last
// error, cgraph's string and id dictionaries), so it is used from one thread
// at a time: every call into it from this library is made while holding a
// GraphvizLock. The lock is not reentrant; helpers below that call Graphviz
// expect the caller to hold it.
class GraphvizLock {
public:
    GraphvizLock();
    ~GraphvizLock();
    GraphvizLock(const GraphvizLock&) = delete;
    GraphvizLock& operator=(const GraphvizLock&) = delete;

private:
    std::unique_lock<std::mutex> lock_;
};

// For tests: called on the locking thread each time a GraphvizLock is taken
// (with the lock held); an empty function removes the watcher.
void watchGraphvizUse(std::function<void()> watcher);

// One Graphviz context for the process. Creating it loads the plugin list
// and lays out a one-box graph, so that the layout and text plugins are
// loaded before any layout process is started from this one. The caller
// holds a GraphvizLock.
GVC_t* graphvizContext();

// Graphviz's renderers read attribute handles that its last layout set up
// for its own graph, so a graph laid out before another one must be laid out
// again before it is rendered. The last graph laid out in this process (any
// pointer identifying it; null after a graph this library does not keep);
// the caller holds a GraphvizLock.
void noteLaidOut(const void* graph);
const void* lastLaidOut();

char* mutableText(const std::string& s);
// Declares attributes with their default values on g (AGRAPH, AGNODE, AGEDGE).
void declareAttributes(Agraph_t* g, int kind, const Attributes& defaults);
// Sets attributes of a node, an edge or a graph.
void assignAttributes(void* object, const Attributes& attributes);

std::string pointNumber(double v);   // "%.2f"
std::string pointText(pointf p);     // "x,y"
// An edge's spline in the syntax of the "pos" attribute.
std::string splineText(const splines* spl);

} // namespace velmora::map
