// Play-test engine speed: statements per second on the 10,000-page synthetic
// scenario played headless with automatic keys (space at pauses, 1 at
// choices; a run that ends starts again at the next page), with and without
// drawing; compiling its script; and the time routes takes on a 200-page
// branching scenario.
#include <benchmark/benchmark.h>

#include <sstream>

#include "core/text.h"
#include "generator/generator.h"
#include "player/engine.h"
#include "player/headless_host.h"
#include "player/key_names.h"
#include "player/route_explorer.h"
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

// 200 pages; each prints, pauses, sometimes sets or clears a game variable,
// and offers two ways on, one of them only while D.1 is set.
std::vector<std::u16string> branchingScenario()
{
    constexpr int Pages = 200;
    std::vector<std::u16string> texts;
    for (int p = 1; p <= Pages; ++p) {
        auto page = [&](int n) { return decimal(std::min(n, Pages)); };
        std::u16string t = u"ページ" + decimal(p) + u"の文章です。\r\n***一時停止***\r\n";
        if (p % 7 == 0)
            t += u"***計算：D." + decimal(p % 5) + u"=1***\r\n";
        if (p % 11 == 0)
            t += u"***計算：D." + decimal(p % 5) + u"=0***\r\n";
        if (p == Pages) {
            texts.push_back(t + u"***終了***");
            continue;
        }
        t += u"***選択肢X2***\r\n***選択肢：1->" + page(p + 1) + u"***\r\n***条件開始：(D.1=1)***\r\n***選択肢：2->" +
             page(p + 3) + u"***\r\n***条件終了***\r\n***選択肢：2->" + page(p + 2) + u"***";
        texts.push_back(t);
    }
    return texts;
}

void BM_Routes200Pages(benchmark::State& state)
{
    ScriptLineTable lines;
    std::vector<std::u16string> slots{u""};
    auto texts = branchingScenario();
    slots.insert(slots.end(), texts.begin(), texts.end());
    std::ostringstream out;
    generateScript(slots, out, &lines);
    auto program = compileScript(out.str());
    RouteReport report;
    for (auto _ : state)
        report = exploreRoutes(program, &lines);
    state.counters["states"] = static_cast<double>(report.states);
    state.counters["statements"] = static_cast<double>(report.steps);
    state.counters["pages_reached"] = static_cast<double>(report.reached.size());
    state.counters["complete"] = report.complete ? 1 : 0;
}

} // namespace

BENCHMARK(BM_CompileSyntheticScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayHeadlessNoDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayHeadlessDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Routes200Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
