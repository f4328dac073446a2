// The route search against its floors, measured in the same run as medians
// of interleaved pairs:
// - per statement against a plain loop of statements run by the same engine
//   (goal: within 4×), on the 200-page branching story, the 1,000-page
//   chapter story and the 10,000-page benchmark scenario (its first 20,000
//   states);
// - the search with reading figures against the plain search on the 200-page
//   branching story (goal: within 1.5×).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>

#include "generator/generator.h"
#include "player/engine.h"
#include "player/headless_host.h"
#include "player/route_explorer.h"
#include "route_scenarios.h"
#include "synthetic_scenario.h"

namespace {

using namespace velmora;
using namespace velmora::player;

// Pairs timed in one pass of a benchmark's state loop. An odd count gives median() a true middle
// value, and it must stay above zero because median() indexes its vector without checking for an
// empty one.
constexpr int kPairs = 5;

struct Game {
    std::vector<std::u16string> slots;
    ScriptLineTable lines;
    std::shared_ptr<const Program> program;
};

Game gameOf(const std::vector<std::u16string>& texts)
{
    Game g;
    // An empty slot 0 goes in first, so the text of page 1 lands at index 1 and page numbers index
    // the slots directly.
    g.slots = {u""};
    g.slots.insert(g.slots.end(), texts.begin(), texts.end());
    std::ostringstream out;
    generateScript(g.slots, out, &g.lines);
    g.program = compileScript(out.str());
    return g;
}

// Takes a copy because it sorts, leaving the caller's order alone. Five values give index 2; an
// even count gives the upper of the two middle values.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
double secondsOf(F&& f)
{
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds a statement of a plain loop takes: an assignment and a jump back.
double plainLoopSecondsPerStatement()
{
    // Static, so the script is compiled on the first call only and later pairs reuse it.
    static const auto program = compileScript("*Top\r\n\ta=a+1\r\n\tgoto *Top\r\n");
    HeadlessHost host;
    host.setDrawing(false);
    Engine engine(program, host);
    constexpr std::int64_t Statements = 20'000'000;
    // The script jumps back for ever, so only this statement budget ends the run.
    double seconds = secondsOf([&] { engine.run(Statements); });
    return seconds / static_cast<double>(engine.steps());
}

void perStatement(benchmark::State& state, const std::vector<std::u16string>& texts, std::size_t states)
{
    const Game g = gameOf(texts);
    RouteBudget budget;
    budget.states = states;
    std::vector<double> ratios, searchRates, loopRates;
    RouteReport report;
    for (auto _ : state) {
        // Loop and search alternate, so a slow drift in machine speed touches both sides of a
        // ratio about equally.
        for (int pair = 0; pair < kPairs; ++pair) {
            double loop = plainLoopSecondsPerStatement();
            double seconds = secondsOf([&] { report = exploreRoutes(g.program, &g.lines, budget, &g.slots); });
            // At least 1, so a search that reports no steps does not divide by zero.
            double search = seconds / static_cast<double>(std::max<std::int64_t>(report.steps, 1));
            ratios.push_back(search / loop);
            searchRates.push_back(1 / search);
            loopRates.push_back(1 / loop);
        }
    }
    state.counters["states"] = static_cast<double>(report.states);
    state.counters["statements_per_state"] =
        static_cast<double>(report.steps) / static_cast<double>(std::max<std::size_t>(report.states, 1));
    state.counters["search_Mstatements_per_s"] = median(searchRates) / 1e6;
    state.counters["plain_loop_Mstatements_per_s"] = median(loopRates) / 1e6;
    // The median of the per-pair ratios, which need not equal the quotient of the two median rates
    // above.
    state.counters["per_statement_vs_plain_loop"] = median(ratios);
    // At or below 1 meets the goal: 100 ns a searched statement against 25 ns in the loop is a
    // ratio of 4, shown as 1.
    state.counters["vs_4x_goal"] = median(ratios) / 4;
}

void BM_RoutesPerStatementBranching200(benchmark::State& state)
{
    perStatement(state, bench::branchingScenario(), 100'000);
}

void BM_RoutesPerStatementChapters1000(benchmark::State& state)
{
    perStatement(state, bench::chapterScenario(), 100'000);
}

void BM_RoutesPerStatementSynthetic(benchmark::State& state)
{
    perStatement(state, bench::makeScenario().texts, 20'000);
}

void BM_RoutesReadingVsPlainBranching200(benchmark::State& state)
{
    const Game g = gameOf(bench::branchingScenario());
    // Both keep the default state limit and differ only in the reading flag, so the ratio shows
    // what the figures cost.
    RouteBudget plain, reading;
    reading.reading = true;
    std::vector<double> ratios;
    RouteReport report;
    for (auto _ : state) {
        for (int pair = 0; pair < kPairs; ++pair) {
            double p = secondsOf([&] { report = exploreRoutes(g.program, &g.lines, plain, &g.slots); });
            // Runs second and overwrites the report, so the endings counted below come from a
            // search with reading on.
            double r = secondsOf([&] { report = exploreRoutes(g.program, &g.lines, reading, &g.slots); });
            ratios.push_back(r / p);
        }
    }
    state.counters["states"] = static_cast<double>(report.states);
    state.counters["endings"] = static_cast<double>(report.reading.endings.size());
    state.counters["reading_vs_plain"] = median(ratios);
    state.counters["vs_1.5x_goal"] = median(ratios) / 1.5;
}

} // namespace

// One iteration already holds all the pairs, so the printed time covers both sides of each; the
// counters carry the result.
BENCHMARK(BM_RoutesReadingVsPlainBranching200)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RoutesPerStatementBranching200)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RoutesPerStatementChapters1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RoutesPerStatementSynthetic)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
