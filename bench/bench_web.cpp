// The game for the web against the native player, in the same run:
// - start-up: the 10,000-page synthetic scenario exported and opened in
//   headless Chromium with the test hook and no keys (decode, compile the
//   script, run to the first key wait, write the transcript) against native
//   `velmora-cli play --keys ""`; Chromium's own start (a one-page game) is
//   measured too and taken off (goal: at most 3x native);
// - the engine's 10M-statement loop as WebAssembly under Node.js (V8, the
//   engine of Chromium) against the same source built natively (goal: at
//   most 2x native);
// - the size of the export of examples/sample.ssf (goal: at most 16 MB).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/files/scenario_file.h"
#include "process_measure.h"
#include "synthetic_scenario.h"

namespace {

using namespace velmora;
namespace fs = std::filesystem;

const fs::path Build(VELMORA_BINARY_DIR);
double webStartup = 0, webFloor = 0, nativeStartup = 0, wasmLoop = 0, nativeLoop = 0, exportBytes = 0;

// Chromium opening a page with the test hook and no keys until it is done,
// as tests/web does (through the DevTools protocol).
std::vector<std::string> chromium(const fs::path& page, const fs::path& profile)
{
    return {VELMORA_NODE, std::string(VELMORA_SOURCE_DIR) + "/tests/web/browser/open_page.js", VELMORA_CHROMIUM,
            profile.string(), "file://" + fs::absolute(page).string() + "?keys=", (Build / "bench-web-seen").string()};
}

// A scenario of pages made once in the build folder; empty when it could not be made.
fs::path scenario(int pages)
{
    const fs::path path = Build / ("bench-web-" + std::to_string(pages) + ".ssf");
    if (fs::exists(path))
        return path;
    const bool made = bench::runInChild([&] {
        bench::ScenarioMix mix;
        mix.pages = pages;
        return writeScenarioFile(bench::makeScenario(mix), path);
    });
    return made ? path : fs::path();
}

fs::path exported(const fs::path& ssf)
{
    const fs::path out = Build / ("bench-web-" + ssf.stem().string());
    bench::runMeasured({bench::cliProgram(), "export", ssf.string(), "--web", out.string(), "--allow-missing"});
    return out / "index.html";
}

void BM_WebStartup(benchmark::State& state)
{
    const fs::path big = scenario(bench::PageCount), one = scenario(1);
    if (big.empty() || one.empty()) {
        state.SkipWithError("the scenario files could not be made");
        return;
    }
    const fs::path bigPage = exported(big), onePage = exported(one), profile = Build / "bench-web-profile";
    std::vector<double> web, floor, native;
    for (auto _ : state) {
        const auto w = bench::runMeasured(chromium(bigPage, profile));
        const auto f = bench::runMeasured(chromium(onePage, profile));
        const auto n = bench::runMeasured({bench::cliProgram(), "play", big.string(), "--keys", ""});
        if (w.exitCode != 0 || f.exitCode != 0 || n.exitCode != 0)
            state.SkipWithError("chromium or velmora-cli play failed");
        web.push_back(w.seconds);
        floor.push_back(f.seconds);
        native.push_back(n.seconds);
        state.SetIterationTime(w.seconds);
    }
    webStartup = bench::median(web);
    webFloor = bench::median(floor);
    nativeStartup = bench::median(native);
    state.counters["web_ms"] = webStartup * 1e3;
    state.counters["browser_ms"] = webFloor * 1e3;
    state.counters["native_ms"] = nativeStartup * 1e3;
}
BENCHMARK(BM_WebStartup)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// "N statements in S s" from the loop program.
double loopSeconds(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    long long statements = 0;
    double seconds = 0;
    if (!pipe || std::fscanf(pipe.get(), "%lld statements in %lf s", &statements, &seconds) != 2)
        return 0;
    return seconds;
}

void BM_EngineLoop(benchmark::State& state)
{
    std::vector<double> wasm, native;
    for (auto _ : state) {
        wasm.push_back(loopSeconds("node " + (Build / "web-bench" / "engine_loop.js").string()));
        native.push_back(loopSeconds((Build / "bench" / "web_engine_loop").string()));
        if (wasm.back() <= 0 || native.back() <= 0)
            state.SkipWithError("the loop did not run");
        state.SetIterationTime(wasm.back());
    }
    wasmLoop = bench::median(wasm);
    nativeLoop = bench::median(native);
    state.counters["wasm_ms"] = wasmLoop * 1e3;
    state.counters["native_ms"] = nativeLoop * 1e3;
}
BENCHMARK(BM_EngineLoop)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ExportSize(benchmark::State& state)
{
    for (auto _ : state) {
        const fs::path page = exported(fs::path(VELMORA_SOURCE_DIR) / "examples" / "sample.ssf");
        exportBytes = 0;
        for (const auto& entry : fs::directory_iterator(page.parent_path()))
            exportBytes += static_cast<double>(entry.file_size());
    }
    state.counters["export_MB"] = exportBytes / 1e6;
}
BENCHMARK(BM_ExportSize)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("web start-up of %d pages: %.0f ms in Chromium, %.0f ms of it Chromium's own start (a one-page game); "
                "native play %.0f ms: %.2fx without Chromium's start, %.2fx with it (goal at most 3x)\n",
                bench::PageCount, webStartup * 1e3, webFloor * 1e3, nativeStartup * 1e3,
                (webStartup - webFloor) / nativeStartup, webStartup / nativeStartup);
    std::printf("10M-statement loop: %.0f ms as WebAssembly (Node.js), %.0f ms native: %.2fx (goal at most 2x)\n",
                wasmLoop * 1e3, nativeLoop * 1e3, wasmLoop / nativeLoop);
    std::printf("export of examples/sample.ssf: %.2f MB (goal at most 16 MB; MIDI is not played, no sound font)\n",
                exportBytes / 1e6);
    return 0;
}
