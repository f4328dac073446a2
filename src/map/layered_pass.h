#pragma once
// The first pass of the layered layout: Graphviz's "dot" places the boxes
// with the edges that span one or two levels of the flow, and the result is
// pinned for the second pass. Its time and memory grow with the map's size
// and density and cannot be stopped from outside Graphviz, so it runs in a
// child process that is killed at the budget, the memory limit or a cancel.
#include <string>

#include "map/map_elements.h"
#include "map/map_layout.h"
#include "map/pinned_layout.h"

namespace velmora::map {

enum class PassEnd { Done, OverBudget, OverMemory, Cancelled, Failed };

// Crossing-reduction and ranking limits for a map of this size: full quality
// for small maps, fewer rounds as they grow.
Attributes layeredTuning(const MapElements& m);

// The pass in this process. False with Graphviz's reason in *error. The
// caller holds a GraphvizLock (or is the single-threaded layout process).
bool layOutLayered(const MapElements& m, PinnedLayout& pinned, std::string* error);

// The pass in a child process within the options (in this process where
// the system has no fork; then only a cancel before the start is seen).
// Takes the GraphvizLock itself: for the fork, so that the child starts with
// Graphviz's state whole, not while the child works.
PassEnd runLayeredPass(const MapElements& m, const LayoutOptions& options, PinnedLayout& pinned,
                       std::string* error);

} // namespace velmora::map
