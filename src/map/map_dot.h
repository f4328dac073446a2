#pragma once
// The story map as Graphviz DOT text (UTF-8, LF line ends), without
// positions: `dot -Tsvg` draws it from the text alone.
#include <string>

#include "core/story/story_graph.h"

namespace velmora::map {

std::string storyMapDot(const StoryGraph& graph, int currentPage);

} // namespace velmora::map
