// The screen at a line while the caret moves within one 200-line page of the
// synthetic scenario (its commands without those that leave the page, so the
// whole page runs): line by line down the page, and to random lines of it.
// The baseline is the same screen from a fresh start every time (no state at
// the page's entry kept). Goal: at most 20 ms per screen when moving (the
// time column is milliseconds per screen).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "generator/generator.h"
#include "player/line_screen.h"
#include "player/picture_codec.h"
#include "synthetic_scenario.h"

namespace {

using namespace velmora;
using namespace velmora::player;

constexpr int Lines = 200;
constexpr int Page = 3;

struct Game {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "velmora-bench-line-screen";
    std::vector<std::u16string> pages{u""};
    std::shared_ptr<ScriptLineTable> lines = std::make_shared<ScriptLineTable>();
    std::shared_ptr<const Program> program;

    Game()
    {
        static const std::vector<std::u16string> stayOnPage = [] {
            std::vector<std::u16string> kept;
            for (const auto& c : bench::CommandLines)
                if (c.find(u"ページ移動") == std::u16string::npos && c.find(u"選択肢") == std::u16string::npos &&
                    c.find(u"終了") == std::u16string::npos && c.find(u"ロード") == std::u16string::npos)
                    kept.push_back(c);
            return kept;
        }();
        bench::ScenarioMix mix;
        mix.pages = 10;
        mix.lines = Lines;
        mix.commands = &stayOnPage;
        mix.closing = [](int page) { return u"***ページ移動：" + decimal(page + 1) + u"***"; };
        auto data = bench::makeScenario(mix);
        pages.insert(pages.end(), data.texts.begin(), data.texts.end());
        std::ostringstream script;
        generateScript(pages, script, lines.get());
        program = compileScript(script.str());
        std::filesystem::create_directories(folder);
        for (auto [name, size] : {std::pair{"bg1.bmp", Size{640, 480}}, {"bg2.bmp", Size{320, 240}}, {"chara.bmp", Size{120, 200}}})
            std::ofstream(folder / name, std::ios::binary) << encodePng(Canvas(size, Rgb{20, 40, 60}));
    }
    LineScreens screens() const
    {
        ScreenOptions o;
        o.gameFolder = folder;
        o.lineCounts = pageLineCounts(pages);
        return LineScreens(program, lines, o);
    }
};

const Game& game()
{
    static const Game g;
    return g;
}

void BM_CaretDownThePage(benchmark::State& state)
{
    LineScreens screens = game().screens();
    screens.at(Page, 1);
    int line = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(screens.at(Page, line));
        line = line % Lines + 1;
    }
}

void BM_CaretAnywhereOnThePage(benchmark::State& state)
{
    LineScreens screens = game().screens();
    screens.at(Page, 1);
    std::mt19937 random(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(screens.at(Page, static_cast<int>(random() % Lines) + 1));
}

void BM_FreshStartEveryTime(benchmark::State& state)
{
    std::mt19937 random(7);
    for (auto _ : state) {
        LineScreens screens = game().screens();
        benchmark::DoNotOptimize(screens.at(Page, static_cast<int>(random() % Lines) + 1));
    }
}

} // namespace

BENCHMARK(BM_CaretDownThePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaretAnywhereOnThePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreshStartEveryTime)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
