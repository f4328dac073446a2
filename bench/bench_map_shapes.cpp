// Story map layout time for the four shapes of map_shapes.h at 1,000 and
// 10,000 pages and the usual mix at 32,767, with the default options (20 s
// budget, 1 GB), beside Graphviz alone: `dot -Tsvg` and `sfdp -Tsvg` of the
// exported DOT file (every edge, no layout limits) in the same run, each cut at
// 60 s and 4 GB of address space,
// with their peak memory. Goals: any 1,000-page
// map within 2 s, 10,000 pages within 10 s, peak memory under 1 GB (the larger
// of this process and the layout process), and within 1.5× of sfdp alone
// on every shape. The layout kind says whether the map was laid out in layers
// or in page order.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/story/story_graph.h"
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
    double seconds = 0, peakBytes = 0, dotSeconds = 0, dotPeak = 0, sfdpSeconds = 0, sfdpPeak = 0;
    bool dotFinished = true, sfdpFinished = true;
    bool pageOrder = false;
};
std::vector<Row> rows;

// Graphviz alone may map this much and no more: dot on a large graph of an
// unlucky shape grows until the machine has no memory left. A run that hits
// the limit counts as not finished.
constexpr std::uint64_t GraphvizAddressSpace = std::uint64_t{4} << 30;

// The peak memory of one layout: the same layout again in a child of this
// process, whose figure covers its own layout process and nothing measured
// before (the Graphviz runs alone of earlier rows are children of this process).
double layoutPeakBytes(const StoryGraph& graph)
{
    const pid_t pid = fork();
    if (pid == 0) {
        auto layout = map::StoryMapLayout::create(graph, 1);
        _exit(layout ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
        return 0;
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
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
    row.peakBytes = layoutPeakBytes(graph);
    const fs::path dot = fs::path(VELMORA_BINARY_DIR) / "bench-map-shape.dot";
    std::ofstream(dot) << map::storyMapDot(graph, 1);
    const auto alone = bench::runMeasured({"/usr/bin/timeout", "60", "/usr/bin/dot", "-Tsvg", "-o", "/dev/null", dot.string()},
                                          GraphvizAddressSpace);
    row.dotSeconds = alone.seconds;
    row.dotPeak = alone.peakBytes;
    row.dotFinished = alone.exitCode == 0;
    const auto spring = bench::runMeasured({"/usr/bin/timeout", "60", "/usr/bin/sfdp", "-Tsvg", "-o", "/dev/null", dot.string()},
                                           GraphvizAddressSpace);
    row.sfdpSeconds = spring.seconds;
    row.sfdpPeak = spring.peakBytes;
    row.sfdpFinished = spring.exitCode == 0;
    state.counters["pages"] = pages;
    state.counters["edges"] = static_cast<double>(graph.edges.size());
    state.counters["page_order"] = row.pageOrder ? 1 : 0;
    state.counters["dot_alone_s"] = row.dotSeconds;
    state.counters["sfdp_alone_s"] = row.sfdpSeconds;
    rows.push_back(row);
}

using bench::MapShape;
BENCHMARK(BM_MapShape)->Args({static_cast<int>(MapShape::Mix), 1000})->Args({static_cast<int>(MapShape::Hub), 1000})
    ->Args({static_cast<int>(MapShape::Random), 1000})->Args({static_cast<int>(MapShape::ThreeHubs), 1000})
    ->Args({static_cast<int>(MapShape::Mix), 10000})
    ->Args({static_cast<int>(MapShape::Hub), 10000})->Args({static_cast<int>(MapShape::Random), 10000})
    ->Args({static_cast<int>(MapShape::ThreeHubs), 10000})
    ->Args({static_cast<int>(MapShape::Mix), 32767})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("story map layout (peak memory: this process or its layout process; Graphviz alone "
                "also renders the SVG):\n");
    for (const Row& r : rows) {
        const double goal = r.pages <= 1000 ? 2 : r.pages <= 10000 ? 10 : 0;
        std::printf("  %-6s %5d pages: %.2f s%s (goal %s), %s; peak %.0f MB (goal < 1024 MB); "
                    "dot alone %s%.1f s, %.0f MB; sfdp alone %s%.1f s, %.0f MB; "
                    "ours ÷ sfdp alone %.2f× (goal ≤ 1.5×)\n",
                    r.name.c_str(), r.pages, r.seconds, goal > 0 ? (r.seconds <= goal ? " ok" : " OVER") : "",
                    goal > 0 ? (goal == 2 ? "2 s" : "10 s") : "none", r.pageOrder ? "page order" : "layered",
                    r.peakBytes / 1e6, r.dotFinished ? "" : "not done after ", r.dotSeconds, r.dotPeak / 1e6,
                    r.sfdpFinished ? "" : "not done after ", r.sfdpSeconds, r.sfdpPeak / 1e6,
                    r.sfdpSeconds > 0 ? r.seconds / r.sfdpSeconds : 0.0);
    }
    return 0;
}
