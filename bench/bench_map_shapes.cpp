// Story map layout time for the three shapes of map_shapes.h at 1,000 and
// 10,000 pages and the usual mix at 32,767, with the default options (20 s
// budget, 1 GB), beside Graphviz alone: `dot -Tsvg` of the exported DOT file
// (every edge, no limits) in the same run, cut at 60 s. Goals: any 1,000-page
// map within 2 s, 10,000 pages within 10 s, peak memory under 1 GB (the larger
// of this process and the layout process). The layout kind says whether the
// map was laid out in layers or in page order.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/story_graph.h"
#include "map/map_dot.h"
#include "map/map_layout.h"
#include "map_shapes.h"
#include "process_measure.h"

namespace {

using namespace velmora;
namespace fs = std::filesystem;

struct Row {
    std::string name;
    int pages = 0;
    double seconds = 0, peakBytes = 0, dotSeconds = 0;
    bool dotFinished = true;
    bool pageOrder = false;
};
std::vector<Row> rows;

double peakBytes()
{
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    return static_cast<double>(std::max(self.ru_maxrss, children.ru_maxrss)) * 1024.0;
}

void BM_MapShape(benchmark::State& state)
{
    const auto shape = static_cast<bench::MapShape>(state.range(0));
    const int pages = static_cast<int>(state.range(1));
    const StoryGraph graph = buildStoryGraph(bench::mapShapeScenario(shape, pages));
    Row row{bench::shapeName(shape), pages};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto layout = map::StoryMapLayout::create(graph, 1);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!layout)
            state.SkipWithError("no layout");
        else
            row.pageOrder = layout->kind() == map::LayoutKind::PageOrder;
        row.seconds = seconds;
        state.SetIterationTime(seconds);
    }
    row.peakBytes = peakBytes();
    const fs::path dot = fs::path(VELMORA_BINARY_DIR) / "bench-map-shape.dot";
    std::ofstream(dot) << map::storyMapDot(graph, 1);
    const auto alone = bench::runMeasured({"/usr/bin/timeout", "60", "/usr/bin/dot", "-Tsvg", "-o", "/dev/null", dot.string()});
    row.dotSeconds = alone.seconds;
    row.dotFinished = alone.exitCode == 0;
    state.counters["pages"] = pages;
    state.counters["edges"] = static_cast<double>(graph.edges.size());
    state.counters["page_order"] = row.pageOrder ? 1 : 0;
    state.counters["dot_alone_s"] = row.dotSeconds;
    rows.push_back(row);
}

using bench::MapShape;
BENCHMARK(BM_MapShape)->Args({static_cast<int>(MapShape::Mix), 1000})->Args({static_cast<int>(MapShape::Hub), 1000})
    ->Args({static_cast<int>(MapShape::Random), 1000})->Args({static_cast<int>(MapShape::Mix), 10000})
    ->Args({static_cast<int>(MapShape::Hub), 10000})->Args({static_cast<int>(MapShape::Random), 10000})
    ->Args({static_cast<int>(MapShape::Mix), 32767})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("story map layout (peak memory so far in the run, this process or the layout process):\n");
    for (const Row& r : rows) {
        const double goal = r.pages <= 1000 ? 2 : r.pages <= 10000 ? 10 : 0;
        std::printf("  %-6s %5d pages: %.2f s%s (goal %s), %s; dot alone %s%.1f s; peak %.0f MB (goal < 1024 MB)\n",
                    r.name.c_str(), r.pages, r.seconds, goal > 0 ? (r.seconds <= goal ? " ok" : " OVER") : "",
                    goal > 0 ? (goal == 2 ? "2 s" : "10 s") : "none",
                    r.pageOrder ? "page order" : "layered", r.dotFinished ? "" : "not done after ", r.dotSeconds,
                    r.peakBytes / 1e6);
    }
    return 0;
}
