#pragma once
// The story map as Graphviz elements: nodes and edges with their attributes,
// built once from the story graph and shared by the DOT text export and the
// in-memory layout, so that both draw the same picture.
#include <string>
#include <utility>
#include <vector>

#include "core/story/story_graph.h"

namespace velmora::map {

using Attributes = std::vector<std::pair<std::string, std::string>>;   // UTF-8 values

struct MapNode {
    std::string id;        // "p" + page, or "x" + edge index for a broken target
    int page = 0;          // 0 for a broken target
    Attributes attributes;
};

struct MapEdge {
    int edge = 0;          // index into StoryGraph::edges
    std::string tail, head;
    // Laid out by the layered layout. The other edges (jumps far up or down
    // the flow, or across it, and all but one of the jumps into a page with
    // very many incoming jumps) are drawn straight once the boxes stand:
    // routing them through every rank they cross, or crossing them all at a
    // hub's rank, is what makes large maps slow.
    bool layered = true;
    // Runs against the flow (to a page nearer the start): it does not push
    // its head below its tail when the layers are ranked.
    bool upward = false;
    Attributes attributes;
};

struct MapElements {
    Attributes graph, nodeDefaults, edgeDefaults;
    std::vector<MapNode> nodes;
    std::vector<MapEdge> edges;
    // The most pages at one depth of the walk from page 1: how wide the
    // layered layout gets, and so how long its crossing reduction takes.
    int widestLevel = 0;
};

// currentPage (from 1; 0 for none) is highlighted.
MapElements buildMapElements(const StoryGraph& graph, int currentPage);

// Texts become label values: backslashes doubled so Graphviz's escapes
// ("\n", "\N" ...) cannot be triggered by a heading.
std::string labelText(std::u16string_view text);

} // namespace velmora::map
