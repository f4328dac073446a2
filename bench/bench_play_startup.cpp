// Play start-up against `build` on the synthetic scenario (40 lines a page,
// text mixed with every command kind) at 1,000, 10,000 and 32,767 pages:
// `velmora-cli play --keys ""` reads, generates and compiles the script and
// runs to the first key wait; `velmora-cli build` reads and writes the script.
// Both run as processes, alternately in pairs, in the same benchmark run.
// Goals: play at most 2x build's time (medians of the pairs) and a peak
// resident memory of at most 3x the scenario file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/scenario_file.h"
#include "process_measure.h"
#include "synthetic_scenario.h"

namespace {

using namespace velmora;
namespace fs = std::filesystem;

struct Row {
    double buildSeconds = 0, playSeconds = 0, playPeak = 0, buildPeak = 0, fileBytes = 0;
};
std::map<int, Row> rows;

fs::path scenarioPath(int pages)
{
    const fs::path path = fs::path(VELMORA_BINARY_DIR) / ("bench-startup-" + std::to_string(pages) + ".ssf");
    if (!fs::exists(path)) {
        bench::ScenarioMix mix;
        mix.pages = pages;
        writeScenarioFile(bench::makeScenario(mix), path);
    }
    return path;
}

void BM_PlayStartupAgainstBuild(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    const fs::path scenario = scenarioPath(pages);
    const std::string script = (fs::path(VELMORA_BINARY_DIR) / "bench-startup.as").string();
    std::vector<double> build, play, playPeak, buildPeak;
    for (auto _ : state) {
        const auto b = bench::runMeasured({bench::cliProgram(), "build", scenario.string(), "-o", script});
        const auto p = bench::runMeasured({bench::cliProgram(), "play", scenario.string(), "--keys", ""});
        if (b.exitCode != 0 || p.exitCode != 0)
            state.SkipWithError("velmora-cli build or play failed");
        build.push_back(b.seconds);
        play.push_back(p.seconds);
        buildPeak.push_back(b.peakBytes);
        playPeak.push_back(p.peakBytes);
        state.SetIterationTime(b.seconds + p.seconds);
    }
    Row row{bench::median(build), bench::median(play), bench::median(playPeak), bench::median(buildPeak),
            static_cast<double>(fs::file_size(scenario))};
    rows[pages] = row;
    state.counters["file_MB"] = row.fileBytes / 1e6;
    state.counters["build_ms"] = row.buildSeconds * 1e3;
    state.counters["play_ms"] = row.playSeconds * 1e3;
    state.counters["time_ratio"] = row.playSeconds / row.buildSeconds;
    state.counters["play_peak_MB"] = row.playPeak / 1e6;
    state.counters["memory_ratio"] = row.playPeak / row.fileBytes;
}
BENCHMARK(BM_PlayStartupAgainstBuild)->Arg(1000)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayStartupAgainstBuild)->Arg(10000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayStartupAgainstBuild)->Arg(32767)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("play start-up against build (medians of paired runs):\n");
    for (const auto& [pages, r] : rows)
        std::printf("  %5d pages, %.1f MB: time %.0f ms / %.0f ms = %.2fx (goal at most 2x), "
                    "peak memory %.0f MB = %.2fx the file (goal at most 3x; build %.2fx)\n",
                    pages, r.fileBytes / 1e6, r.playSeconds * 1e3, r.buildSeconds * 1e3,
                    r.playSeconds / r.buildSeconds, r.playPeak / 1e6, r.playPeak / r.fileBytes,
                    r.buildPeak / r.fileBytes);
    return 0;
}
