#pragma once
// Small helpers around Graphviz's C interface shared by the layout passes.
#include <graphviz/gvc.h>

#include <string>

#include "map/map_elements.h"

namespace velmora::map {

// One Graphviz context for the process. Creating it loads the plugin list
// and lays out a one-box graph, so that the layout and text plugins are
// loaded before any layout process is started from this one.
GVC_t* graphvizContext();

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
