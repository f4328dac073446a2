// Play start-up against `build` on the synthetic scenario (40 lines a page,
// text mixed with every command kind) at 1,000, 10,000 and 32,767 pages, and
// on the same scenario with every text line different (as an author's are)
// at 10,000 and 32,767 pages:
// `velmora-cli play --keys ""` reads, generates and compiles the script and
// runs to the first key wait; `velmora-cli build` reads and writes the script.
// Both run as processes, alternately in pairs, in the same benchmark run.
// Goals: play at most 2x build's time (medians of the pairs) and a peak
// resident memory of at most 3x the scenario file. What a one-page scenario
// takes (the program itself, its screen) is measured too, so that the
// memory a scenario adds can be told from the floor under it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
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
    double buildSeconds = 0, playSeconds = 0, playPeak = 0, buildPeak = 0, fileBytes = 0;
};
// Keyed by pages, negative for the scenario whose text lines all differ.
std::map<int, Row> rows;

// The scenario's file, made when missing; empty when it could not be made.
fs::path scenarioPath(int pages, bool distinctText)
{
    const fs::path path = fs::path(VELMORA_BINARY_DIR) /
                          ("bench-startup-" + std::string(distinctText ? "distinct-" : "") + std::to_string(pages) + ".ssf");
    if (fs::exists(path))
        return path;
    const bool made = bench::runInChild([&] {
        bench::ScenarioMix mix;
        mix.pages = pages;
        std::vector<std::u16string> texts;
        if (distinctText) {
            // Each text line once: the usual lines, numbered.
            const std::size_t lines = static_cast<std::size_t>(pages) * bench::LinesPerPage;
            texts.reserve(lines);
            for (std::size_t k = 0; k < lines; ++k)
                texts.push_back(bench::TextLines[k % 4] + decimal(static_cast<long long>(k)));
            mix.texts = &texts;
        }
        return writeScenarioFile(bench::makeScenario(mix), path);
    });
    return made ? path : fs::path();
}

void measure(benchmark::State& state, int pages, bool distinctText)
{
    const fs::path scenario = scenarioPath(pages, distinctText);
    if (scenario.empty()) {
        state.SkipWithError("the scenario file could not be made");
        return;
    }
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
    rows[distinctText ? -pages : pages] = row;
    state.counters["file_MB"] = row.fileBytes / 1e6;
    state.counters["build_ms"] = row.buildSeconds * 1e3;
    state.counters["play_ms"] = row.playSeconds * 1e3;
    state.counters["time_ratio"] = row.playSeconds / row.buildSeconds;
    state.counters["play_peak_MB"] = row.playPeak / 1e6;
    state.counters["memory_ratio"] = row.playPeak / row.fileBytes;
}
void BM_PlayStartupAgainstBuild(benchmark::State& state) { measure(state, static_cast<int>(state.range(0)), false); }
void BM_PlayStartupDistinctText(benchmark::State& state) { measure(state, static_cast<int>(state.range(0)), true); }
BENCHMARK(BM_PlayStartupAgainstBuild)->Arg(1)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayStartupAgainstBuild)->Arg(1000)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayStartupAgainstBuild)->Arg(10000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayStartupAgainstBuild)->Arg(32767)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayStartupDistinctText)->Arg(10000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayStartupDistinctText)->Arg(32767)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double floor = rows.count(1) ? rows[1].playPeak : 0;
    std::printf("play start-up against build (medians of paired runs); a one-page scenario's play peaks at %.1f MB:\n",
                floor / 1e6);
    for (const auto& [key, r] : rows) {
        if (key == 1)
            continue;
        std::printf("  %5d pages%s, %.1f MB: time %.0f ms / %.0f ms = %.2fx (goal at most 2x), "
                    "peak memory %.0f MB = %.2fx the file (goal at most 3x; build %.2fx; above the floor %.2fx)\n",
                    std::abs(key), key < 0 ? " (every text line different)" : "", r.fileBytes / 1e6,
                    r.playSeconds * 1e3, r.buildSeconds * 1e3, r.playSeconds / r.buildSeconds, r.playPeak / 1e6,
                    r.playPeak / r.fileBytes, r.buildPeak / r.fileBytes, (r.playPeak - floor) / r.fileBytes);
    }
    return 0;
}
