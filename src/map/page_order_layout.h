#pragma once
// The page-order layout: linear in the pages, for maps the layered layout
// cannot place in time. The pages stand in one column in page order; a move
// to the next page is a short arrow down the column, a jump further down an
// arc on the right, a jump back up an arc on the left (wider the further it
// goes), a broken target a dashed box just right of its page.
#include "core/story/story_graph.h"
#include "map/map_elements.h"
#include "map/pinned_layout.h"

namespace velmora::map {

PinnedLayout pageOrderLayout(const MapElements& m, const StoryGraph& graph);

} // namespace velmora::map
