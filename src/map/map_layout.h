#pragma once
// The laid-out story map: Graphviz places the boxes top to bottom along the
// flow and routes the edges; the result is read as geometry (for a view that
// draws or hit-tests it) and rendered by Graphviz's own SVG and PNG renderers.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/story/story_graph.h"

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

// The steps of a layout, in the order they run; a map gets either Layers or
// PageOrder, then Drawing.
enum class LayoutStage { Layers, PageOrder, Drawing };

// How a map may be laid out. The layered layout runs in a process of its own
// (where the system has them), so that it can be stopped at the budget, at the
// memory limit or by cancel without leaving anything behind.
struct LayoutOptions {
    std::chrono::milliseconds budget{20'000};    // past it: the page-order layout
    std::size_t memoryLimit = std::size_t{1} << 30;   // bytes the layered layout may take
    // When set to true, create() gives up: within 50 ms during the layered
    // layout, otherwise at the start of the next step.
    const std::atomic<bool>* cancel = nullptr;
    // Told on the laying-out thread as each step starts.
    std::function<void(LayoutStage)> stage;
};

// The layered layout places the boxes along the flow; the page-order layout
// (linear in the pages) stands the pages in one column in page order and
// draws the jumps as arcs beside it: what a map gets when the layered layout
// would take too long or is stopped.
enum class LayoutKind { Layered, PageOrder };

// Why a map was laid out in page order.
enum class PageOrderReason { None, TooLarge, OverBudget, OverMemory, LayeredFailed };

class StoryMapLayout {
public:
    ~StoryMapLayout();
    StoryMapLayout(const StoryMapLayout&) = delete;
    StoryMapLayout& operator=(const StoryMapLayout&) = delete;

    // Lays the graph out; currentPage (from 1, 0 for none) is highlighted.
    // Nothing when Graphviz fails, with the reason in *error.
    static std::unique_ptr<StoryMapLayout> create(const StoryGraph& graph, int currentPage,
                                                  std::string* error = nullptr);
    // The same within options; nothing (error "取り消しました。") once
    // options.cancel is set. Any thread may lay out and render; Graphviz is
    // used by one at a time (see GraphvizLock).
    static std::unique_ptr<StoryMapLayout> create(const StoryGraph& graph, int currentPage,
                                                  const LayoutOptions& options, std::string* error = nullptr);

    LayoutKind kind() const { return kind_; }
    PageOrderReason pageOrderReason() const { return reason_; }
    // For a page-order map, one sentence (Japanese, UTF-8) saying so and why;
    // empty for a layered one.
    std::string note() const;

    const MapGeometry& geometry() const { return geometry_; }

    // Bytes of the map in a Graphviz output format ("svg", "png:cairo" ...);
    // nothing when the renderer is missing or fails. A bitmap is drawn at
    // dotsPerInch when given (0: the renderer's own, 96 for PNG).
    std::optional<std::string> render(const char* format, double dotsPerInch = 0) const;

private:
    struct Graph;
    explicit StoryMapLayout(std::unique_ptr<Graph> graph);
    std::unique_ptr<Graph> graph_;
    MapGeometry geometry_;
    LayoutKind kind_ = LayoutKind::Layered;
    PageOrderReason reason_ = PageOrderReason::None;
    std::chrono::milliseconds budget_{0};
};

} // namespace velmora::map
