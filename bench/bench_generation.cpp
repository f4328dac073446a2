// Generation and scenario file speed on a synthetic scenario of 10,000 pages
// of 40 lines (Japanese text mixed with every command kind), each measured
// beside the bare CP932 encoding or decoding of the same amount of text.
// Goals: writeScriptFile at most 1.5x encoding its own output; reading and
// writing the .ssf at most 1.5x bare decoding and encoding. Beside the file
// run, the same with no old script to replace, into /dev/shm, and into a
// stream that drops the bytes tell the system's share from the generator's.
// Also writes the scenario to <build>/bench-scenario.ssf for measuring the
// peak memory of `velmora-cli build` with /usr/bin/time -v.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/text/cp932.h"
#include "core/files/scenario_file.h"
#include "core/text/text.h"
#include "generator/generator.h"
#include "synthetic_scenario.h"

namespace {

using namespace velmora;

using bench::LinesPerPage;
using bench::makeScenario;
using bench::PageCount;

struct Fixture {
    ScenarioData data = makeScenario();
    std::vector<std::u16string> pageTexts;
    std::string ssfBytes;
    std::u16string ssfText;       // the .ssf file's text, for bare encoding and decoding
    std::u16string scriptText;    // the generated script's text
    std::filesystem::path scriptPath = std::filesystem::path(VELMORA_BINARY_DIR) / "bench-script.as";
    std::filesystem::path scenarioPath = std::filesystem::path(VELMORA_BINARY_DIR) / "bench-scenario.ssf";

    Fixture()
    {
        pageTexts.emplace_back();
        pageTexts.insert(pageTexts.end(), data.texts.begin(), data.texts.end());
        if (!writeScenario(data, ssfBytes))
            std::abort();
        decodeCp932(ssfBytes, ssfText);
        std::ofstream(scenarioPath, std::ios::binary) << ssfBytes;
        std::ostringstream script;
        if (!generateScript(pageTexts, script).ok)
            std::abort();
        decodeCp932(script.str(), scriptText);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_WriteScriptFile(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        if (!writeScriptFile(f.pageTexts, f.scriptPath).ok)
            state.SkipWithError("generation failed");
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(f.scriptPath));
}

// The same with no old script to replace: the system's cost of dropping the
// old file's 22 MB at the rename is left out.
void BM_WriteScriptFileNoOldFile(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(f.scriptPath);
        state.ResumeTiming();
        if (!writeScriptFile(f.pageTexts, f.scriptPath).ok)
            state.SkipWithError("generation failed");
    }
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(f.scriptPath));
}

// The same into memory-backed files (/dev/shm), when the system has them: the
// disk file system's share of the cost.
void BM_WriteScriptFileInMemory(benchmark::State& state)
{
    auto& f = fixture();
    const std::filesystem::path dir = "/dev/shm";
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        state.SkipWithError("no /dev/shm");
        return;
    }
    const auto path = dir / ("velmora-bench-" + std::to_string(::getpid()) + ".as");
    for (auto _ : state)
        if (!writeScriptFile(f.pageTexts, path).ok)
            state.SkipWithError("generation failed");
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(path));
    std::filesystem::remove(path, ec);
}

// The same without the file: a stream that drops the bytes, to tell the
// generator's own work from the system's file writing.
void BM_GenerateScriptDiscarding(benchmark::State& state)
{
    struct Discard : std::streambuf {
        int overflow(int c) override { return c; }
        std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    } sink;
    std::ostream out(&sink);
    auto& f = fixture();
    for (auto _ : state)
        if (!generateScript(f.pageTexts, out).ok)
            state.SkipWithError("generation failed");
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(f.scriptPath));
}

void BM_EncodeScriptText(benchmark::State& state)
{
    auto& f = fixture();
    std::string bytes;
    for (auto _ : state) {
        bytes.clear();
        encodeCp932(f.scriptText, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_WriteScenario(benchmark::State& state)
{
    auto& f = fixture();
    std::string bytes;
    for (auto _ : state) {
        bytes.clear();
        writeScenario(f.data, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_EncodeScenarioText(benchmark::State& state)
{
    auto& f = fixture();
    std::string bytes;
    for (auto _ : state) {
        bytes.clear();
        encodeCp932(f.ssfText, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ReadScenario(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        auto data = readScenario(f.ssfBytes);
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(state.iterations() * f.ssfBytes.size());
}

void BM_DecodeScenarioBytes(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        std::u16string text;
        decodeCp932(f.ssfBytes, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * f.ssfBytes.size());
}

BENCHMARK(BM_WriteScriptFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteScriptFileNoOldFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteScriptFileInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateScriptDiscarding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeScriptText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteScenario)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeScenarioText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadScenario)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeScenarioBytes)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration so the ratios can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                seconds_[run.benchmark_name()] = run.GetAdjustedRealTime() / 1e3;   // ms -> s
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        auto ratio = [&](const char* work, const char* bare, const char* what) {
            const auto a = seconds_.find(work), b = seconds_.find(bare);
            if (a == seconds_.end() || b == seconds_.end())
                return;
            std::printf("%-40s %.2fx (goal <= 1.50x)\n", what, a->second / b->second);
        };
        const auto& f = fixture();
        // The script exists only when a benchmark wrote it (a filter may skip them all).
        std::error_code ec;
        const auto scriptSize = std::filesystem::file_size(f.scriptPath, ec);
        std::printf("\nscenario: %d pages x %d lines, .ssf %.1f MB, script %.1f MB\n", PageCount, LinesPerPage,
                    f.ssfBytes.size() / 1e6, ec ? 0.0 : scriptSize / 1e6);
        ratio("BM_WriteScriptFile", "BM_EncodeScriptText", "generation / encoding its output");
        ratio("BM_WriteScriptFileNoOldFile", "BM_EncodeScriptText", "  the same with no old script");
        ratio("BM_WriteScriptFileInMemory", "BM_EncodeScriptText", "  the same in /dev/shm");
        ratio("BM_GenerateScriptDiscarding", "BM_EncodeScriptText", "  the same without the file");
        ratio("BM_WriteScenario", "BM_EncodeScenarioText", "writing .ssf / bare encoding");
        ratio("BM_ReadScenario", "BM_DecodeScenarioBytes", "reading .ssf / bare decoding");
        std::printf("peak memory of the CLI: /usr/bin/time -v velmora-cli build %s -o /tmp/bench.as\n",
                    f.scenarioPath.c_str());
    }

private:
    std::map<std::string, double> seconds_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    fixture();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
