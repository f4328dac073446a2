#pragma once
// The laid-out story map: Graphviz places the boxes top to bottom along the
// flow and routes the edges; the result is read as geometry (for a view that
// draws or hit-tests it) and rendered by Graphviz's own SVG and PNG renderers.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/story_graph.h"

namespace velmora::map {

// Points (1/72 inch). Origin at the top left of the map, y grows downwards.
struct MapPoint {
    double x = 0, y = 0;
};

struct MapBox {
    int page = 0;            // 0 for the box of a broken target
    MapPoint center;
    double width = 0, height = 0;

    bool contains(MapPoint p) const;
};

struct MapCurve {
    int edge = 0;                  // index into StoryGraph::edges
    std::vector<MapPoint> points;  // cubic Bézier: start, then three points per segment
    std::optional<MapPoint> arrowTip;
    std::optional<MapPoint> labelAt;
};

struct MapGeometry {
    double width = 0, height = 0;
    std::vector<MapBox> boxes;     // pages first, in page order, then broken targets
    std::vector<MapCurve> curves;  // in edge order

    // The page whose box holds p, or 0.
    int pageAt(MapPoint p) const;
    const MapBox* boxOfPage(int page) const;
};

class StoryMapLayout {
public:
    ~StoryMapLayout();
    StoryMapLayout(const StoryMapLayout&) = delete;
    StoryMapLayout& operator=(const StoryMapLayout&) = delete;

    // Lays the graph out; currentPage (from 1, 0 for none) is highlighted.
    // Nothing when Graphviz fails, with the reason in *error.
    static std::unique_ptr<StoryMapLayout> create(const StoryGraph& graph, int currentPage,
                                                  std::string* error = nullptr);

    const MapGeometry& geometry() const { return geometry_; }

    // Bytes of the map in a Graphviz output format ("svg", "png:cairo" ...);
    // nothing when the renderer is missing or fails.
    std::optional<std::string> render(const char* format) const;

private:
    struct Graph;
    explicit StoryMapLayout(std::unique_ptr<Graph> graph);
    std::unique_ptr<Graph> graph_;
    MapGeometry geometry_;
};

} // namespace velmora::map
