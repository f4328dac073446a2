#pragma once
// Positions decided before the map is drawn: for every box its "pos",
// "width" and "height", for the edges that have one their spline ("pos")
// and label position ("lp"), and the bounding box. Graphviz's "nop2" engine
// takes them as they are and draws the remaining edges straight.
#include <string>
#include <vector>

#include "map/map_elements.h"

namespace velmora::map {

struct PinnedLayout {
    std::vector<Attributes> nodes;   // by MapElements::nodes
    std::vector<Attributes> edges;   // by MapElements::edges; empty: drawn straight
    std::string boundingBox;         // "llx,lly,urx,ury"
};

// Draws every edge that has no spline yet as a straight line from box edge to
// box edge, with its label halfway. Left to Graphviz, thousands of such labels
// are placed by a search for free room that took most of a 10,000-page map's time.
void drawRemainingStraight(const MapElements& m, PinnedLayout& layout);

// The text of a pinned layout, one line per item, and back. Nothing from a
// text that is cut or does not fit the elements' counts.
std::string pinnedLayoutText(const PinnedLayout& layout);
bool readPinnedLayout(const std::string& text, std::size_t nodes, std::size_t edges, PinnedLayout& layout);

} // namespace velmora::map
