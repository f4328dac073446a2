// Layout time of the story map for a 500-page and the 10,000-page synthetic
// scenario, plus the graph and restructuring steps the editor runs on each edit.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/document/restructure.h"
#include "core/story/story_graph.h"
#include "map/map_layout.h"
#include "synthetic_scenario.h"

namespace {

std::u16string digits(long long value)
{
    std::string s = std::to_string(value);
    return std::u16string(s.begin(), s.end());
}

const std::vector<std::u16string> MorningLine = {u"朝の光が差し込む。"};

// A branching scenario of `pages` pages: two text lines each; every fourth
// page offers three choices (the next page, the one after it, and a page
// anywhere else, as loops and far jumps do), the others move to the next page,
// and the last page ends the game. A fixed generator keeps runs comparable.
velmora::ScenarioData syntheticScenario(int pages)
{
    std::uint32_t seed = 12345;
    auto next = [seed](int range) mutable {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    auto wayOn = [pages, next](int k) mutable {
        std::u16string text = u"ページ" + digits(k) + u"の出来事。\r\n";
        if (k == pages)
            return text + u"***終了***";
        if (k % 4 == 0 && k + 2 <= pages)
            return text + u"***選択肢X3***\r\n***選択肢：1->" + digits(k + 1) + u"***\r\n***選択肢：2->" +
                   digits(k + 2) + u"***\r\n***選択肢：3->" + digits(1 + next(pages)) + u"***";
        return text + u"***一時停止***\r\n***ページ移動：" + digits(k + 1) + u"***";
    };
    return velmora::bench::makeScenario({.pages = pages,
                                         .lines = 1,
                                         .texts = &MorningLine,
                                         .heading = [](int k) { return u"場面" + digits(k); },
                                         .closing = wayOn});
}

void BM_LayoutStoryMap(benchmark::State& state)
{
    const velmora::StoryGraph graph = velmora::buildStoryGraph(syntheticScenario(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        auto layout = velmora::map::StoryMapLayout::create(graph, 1);
        benchmark::DoNotOptimize(layout);
    }
    state.counters["edges"] = static_cast<double>(graph.edges.size());
}
BENCHMARK(BM_LayoutStoryMap)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LayoutStoryMap)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RenderStoryMapSvg(benchmark::State& state)
{
    auto layout = velmora::map::StoryMapLayout::create(
        velmora::buildStoryGraph(syntheticScenario(static_cast<int>(state.range(0)))), 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(layout->render("svg"));
}
BENCHMARK(BM_RenderStoryMapSvg)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BuildStoryGraph(benchmark::State& state)
{
    const velmora::ScenarioData data = syntheticScenario(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(velmora::buildStoryGraph(data));
}
BENCHMARK(BM_BuildStoryGraph)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_InsertPageBeforeFirst(benchmark::State& state)
{
    const velmora::ScenarioData data = syntheticScenario(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(velmora::restructure(velmora::Restructure::InsertBefore, data, 1));
}
BENCHMARK(BM_InsertPageBeforeFirst)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
