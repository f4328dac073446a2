// Play-test engine speed: statements per second on the 10,000-page synthetic
// scenario played headless with automatic keys (space at pauses, 1 at
// choices; a run that ends starts again at the next page), with and without
// drawing; compiling its script; and the route search: time, states per
// second, bytes per stored state (against the whole engine state a snapshot
// used to copy), the search's own memory reckoning and the process's peak
// memory, on the 200-page branching scenario, on a 1,000-page scenario with 20
// variables (goal: complete in at most 10 s) and on a counter that loops for
// ever at the default budget (goal: peak memory under 1 GB).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <sstream>

#include "core/text/text.h"
#include "generator/generator.h"
#include "player/engine.h"
#include "player/headless_host.h"
#include "player/key_names.h"
#include "player/route_explorer.h"
#include "route_scenarios.h"
#include "synthetic_scenario.h"

namespace {

using namespace velmora;
using namespace velmora::player;

std::string scriptOf(const std::vector<std::u16string>& texts)
{
    std::vector<std::u16string> slots{u""};
    slots.insert(slots.end(), texts.begin(), texts.end());
    std::ostringstream out;
    generateScript(slots, out);
    return out.str();
}

const std::string& syntheticScript()
{
    static const std::string script = scriptOf(bench::makeScenario().texts);
    return script;
}

void addPictures(HeadlessHost& host)
{
    host.addPicture("bg1.bmp", Canvas(Size{640, 480}, Rgb{20, 40, 60}));
    host.addPicture("bg2.bmp", Canvas(Size{320, 240}, Rgb{90, 10, 10}));
    host.addPicture("chara.bmp", Canvas(Size{120, 200}, Rgb{0, 200, 0}));
}

// Plays until `statements` have run; returns how many did.
std::int64_t playAutomatically(const std::shared_ptr<const Program>& program, bool drawing, std::int64_t statements)
{
    std::int64_t done = 0;
    for (int start = 1; done < statements; start = start % bench::PageCount + 1) {
        HeadlessHost host;
        host.setDrawing(drawing);
        addPictures(host);
        Engine engine(program, host);
        engine.setStartPage(start);
        std::int64_t perRun = 0;
        for (RunStatus s = RunStatus::Budget; s != RunStatus::Ended && s != RunStatus::Error && perRun < 200000;) {
            std::int64_t before = engine.steps();
            s = engine.run(100000);
            perRun += engine.steps() - before;
            if (s == RunStatus::KeyWait) {
                host.releaseAll();
                host.tap(engine.keyWait().choice ? kKeyDigit1 : kKeySpace);
            }
        }
        done += perRun;
    }
    return done;
}

void BM_CompileSyntheticScript(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(compileScript(syntheticScript()));
    state.counters["script_bytes"] = static_cast<double>(syntheticScript().size());
}

void playBenchmark(benchmark::State& state, bool drawing)
{
    auto program = compileScript(syntheticScript());
    std::int64_t total = 0;
    for (auto _ : state)
        total += playAutomatically(program, drawing, 2'000'000);
    state.counters["statements_per_second"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}

void BM_PlayHeadlessNoDrawing(benchmark::State& state) { playBenchmark(state, false); }
void BM_PlayHeadlessDrawing(benchmark::State& state) { playBenchmark(state, true); }

double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;   // kilobytes on Linux
}

// What a whole snapshot of the engine held: every variable at the first key wait.
double engineStateBytes(const std::shared_ptr<const Program>& program)
{
    HeadlessHost host;
    host.setDrawing(false);
    Engine engine(program, host);
    for (int n = 0; n < 1000 && engine.run(100000) == RunStatus::Budget; ++n) {
    }
    double bytes = sizeof(EngineState);
    for (const Variable& v : engine.state().vars) {
        bytes += sizeof(Variable) + static_cast<double>(v.ints.size() * sizeof(std::int32_t));
        for (const std::string& str : v.strings)
            bytes += static_cast<double>(sizeof(std::string) + str.size());
    }
    return bytes;
}

void routesBenchmark(benchmark::State& state, const std::vector<std::u16string>& texts)
{
    ScriptLineTable lines;
    std::vector<std::u16string> slots{u""};
    slots.insert(slots.end(), texts.begin(), texts.end());
    std::ostringstream out;
    generateScript(slots, out, &lines);
    auto program = compileScript(out.str());
    RouteReport report;
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        report = exploreRoutes(program, &lines, RouteBudget{}, &slots);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double perState = report.states ? static_cast<double>(report.storedBytes) / static_cast<double>(report.states) : 0;
    double whole = engineStateBytes(program);
    state.counters["states"] = static_cast<double>(report.states);
    state.counters["statements"] = static_cast<double>(report.steps);
    state.counters["pages_reached"] = static_cast<double>(report.reached.size());
    state.counters["complete"] = report.complete ? 1 : 0;
    state.counters["seconds"] = seconds;
    state.counters["states_per_second"] = seconds > 0 ? static_cast<double>(report.states) / seconds : 0;
    state.counters["bytes_per_state"] = perState;
    state.counters["engine_state_bytes"] = whole;
    state.counters["state_vs_engine_ratio"] = whole > 0 ? perState / whole : 0;
    state.counters["search_peak_MB"] = static_cast<double>(report.peakBytes) / (1 << 20);
    state.counters["process_peak_MB"] = peakResidentMegabytes();
}

void BM_Routes200Pages(benchmark::State& state) { routesBenchmark(state, bench::branchingScenario()); }

void BM_Routes1000Pages20Variables(benchmark::State& state)
{
    routesBenchmark(state, bench::chapterScenario());
    state.counters["seconds_vs_10s_goal"] = state.counters["seconds"] / 10.0;
}

void BM_RoutesEndlessCounterDefaultBudget(benchmark::State& state)
{
    routesBenchmark(state, bench::counterScenario());
    state.counters["peak_vs_1GB_goal"] = state.counters["process_peak_MB"] / 1024.0;
}

} // namespace

// The route searches first, so that the process's peak memory is theirs.
BENCHMARK(BM_Routes200Pages)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Routes1000Pages20Variables)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RoutesEndlessCounterDefaultBudget)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CompileSyntheticScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayHeadlessNoDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayHeadlessDrawing)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
