// `velmora-cli build` against `cp` of the script it writes, on the synthetic
// scenario at 10,000 pages of 40 lines and at 10,000 heavy pages of 120
// lines, as processes run alternately in pairs in the same benchmark run.
// Goals: build at most 3x the copy's time (medians of the pairs), and a peak
// resident memory of build at most 1.3x the scenario file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/files/scenario_file.h"
#include "process_measure.h"
#include "synthetic_scenario.h"

namespace {

using namespace velmora;
namespace fs = std::filesystem;

struct Row {
    double buildSeconds = 0, copySeconds = 0, buildPeak = 0, fileBytes = 0, scriptBytes = 0;
};
std::map<int, Row> rows;   // keyed by lines a page

// The scenario's file, made in a child (so that this process stays small for
// the peaks of the commands it forks) when missing; empty when it could not be made.
fs::path scenarioPath(int lines)
{
    const fs::path path = fs::path(VELMORA_BINARY_DIR) / ("bench-build-" + std::to_string(lines) + ".ssf");
    if (fs::exists(path))
        return path;
    const bool made = bench::runInChild([&] {
        bench::ScenarioMix mix;
        mix.lines = lines;
        return writeScenarioFile(bench::makeScenario(mix), path);
    });
    return made ? path : fs::path();
}

void BM_BuildAgainstCopy(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const fs::path scenario = scenarioPath(lines);
    if (scenario.empty()) {
        state.SkipWithError("the scenario file could not be made");
        return;
    }
    const std::string script = (fs::path(VELMORA_BINARY_DIR) / "bench-build.as").string();
    const std::string copy = (fs::path(VELMORA_BINARY_DIR) / "bench-build-copy.as").string();
    std::vector<double> build, copying, peak;
    for (auto _ : state) {
        const auto b = bench::runMeasured({bench::cliProgram(), "build", scenario.string(), "-o", script});
        const auto c = bench::runMeasured({"/bin/cp", script, copy});
        if (b.exitCode != 0 || c.exitCode != 0)
            state.SkipWithError("velmora-cli build or cp failed");
        build.push_back(b.seconds);
        copying.push_back(c.seconds);
        peak.push_back(b.peakBytes);
        state.SetIterationTime(b.seconds);
    }
    Row row{bench::median(build), bench::median(copying), bench::median(peak),
            static_cast<double>(fs::file_size(scenario)), static_cast<double>(fs::file_size(script))};
    rows[lines] = row;
    state.counters["time_ratio"] = row.buildSeconds / row.copySeconds;
    state.counters["memory_ratio"] = row.buildPeak / row.fileBytes;
}
BENCHMARK(BM_BuildAgainstCopy)->Arg(bench::LinesPerPage)->Arg(120)->Iterations(9)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("build against cp of its script (medians of paired runs):\n");
    for (const auto& [lines, r] : rows)
        std::printf("  %d pages x %d lines, .ssf %.1f MB, script %.1f MB: time %.0f ms / %.0f ms = %.2fx "
                    "(goal at most 3x), peak memory %.1f MB = %.2fx the file (goal at most 1.3x)\n",
                    bench::PageCount, lines, r.fileBytes / 1e6, r.scriptBytes / 1e6, r.buildSeconds * 1e3,
                    r.copySeconds * 1e3, r.buildSeconds / r.copySeconds, r.buildPeak / 1e6, r.buildPeak / r.fileBytes);
    return 0;
}
