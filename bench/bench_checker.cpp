// Checker speed on a large scenario: the synthetic 10,000 pages of 40 lines
// that use every command kind. The whole check runs when a scenario is opened; while the
// author types, one page is re-checked and the findings are gathered again.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/checking/checker.h"
#include "core/text/text.h"
#include "synthetic_scenario.h"

namespace velmora {
namespace {

using bench::LinesPerPage;
using bench::PageCount;

// One line of every command kind, with a few mistakes so that the findings
// are not empty.
const std::vector<std::u16string> CheckedCommandLines = {
    u"***一時停止***", u"***擬似改ページ***", u"***タイトル：第一章***", u"***文章表示速度：20***",
    u"***フォント：ＭＳ Ｐゴシック；16；ノーマル***", u"***文字色：赤***", u"***背景色：自作色(10；200；35)***",
    u"***背景画像：bg1.bmp；640X480***", u"***背景画像：bg2.bmp；320X240；効果2B***",
    u"***キャラクター：chara.bmp；100X50；120X200***", u"***効果音：door.wav***", u"***BGM：town.mid***",
    u"***演奏中止***", u"***条件開始：(A>1)***", u"***計算：A=A+1***", u"***条件終了***",
    u"***セーブ：save1***", u"***ロード：save1***", u"***クイックセーブON3：quick3***",
    u"***クイックセーブOFF3***", u"***メモ***", u"***文字色：ピンク***",
};

const std::vector<std::u16string> CheckedTextLines = {
    u"彼女は窓の外を見た。雨はまだ降り続いていて、街の灯りがにじんでいる。"};

// Every page ends in a choice of two ways and a page move, all to the next
// page (the last page goes back to the first).
std::u16string wayOn(int page)
{
    const auto next = decimal(page % PageCount + 1);
    return u"***選択肢X2***\r\n***選択肢：1->" + next + u"***\r\n***選択肢：2->" + next + u"***\r\n***ページ移動：" + next +
           u"***";
}

struct Scenario {
    std::vector<std::u16string> pages = {u""};
    std::vector<std::u16string> entries;
};

const Scenario& bigScenario()
{
    static const Scenario scenario = [] {
        auto data = bench::makeScenario({.lines = LinesPerPage - 4,
                                         .commands = &CheckedCommandLines,
                                         .texts = &CheckedTextLines,
                                         .commandsFromPage = true,
                                         .heading = [](int) { return std::u16string(u"見出し"); },
                                         .closing = wayOn});
        Scenario s;
        s.pages.insert(s.pages.end(), data.texts.begin(), data.texts.end());
        s.entries = std::move(data.entries);
        return s;
    }();
    return scenario;
}

void WholeScenario(benchmark::State& state)
{
    const auto& s = bigScenario();
    std::size_t findings = 0;
    for (auto _ : state) {
        auto result = checkScenarioFindings(s.pages, s.entries);
        findings = result.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["findings"] = static_cast<double>(findings);
    state.counters["lines"] = PageCount * LinesPerPage;
}
BENCHMARK(WholeScenario)->Unit(benchmark::kMillisecond);

// What checking while typing costs: re-check the edited page, then gather
// the findings of the whole scenario (with reachability) for the panel.
void EditOnePage(benchmark::State& state)
{
    const auto& s = bigScenario();
    ScenarioChecker checker;
    checker.reset(s.pages, s.entries);
    auto edited = s.pages[5000];
    int n = 0;
    for (auto _ : state) {
        edited += (n++ % 2) ? u"あ" : u"\r\n";
        checker.updatePage(5000, edited);
        auto result = checker.findings();
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(EditOnePage)->Unit(benchmark::kMillisecond);

// The editor's path: after a pause, find the changed page by hashing every
// page, re-check it and gather the findings.
void SyncAfterOneEdit(benchmark::State& state)
{
    auto s = bigScenario();
    ScenarioChecker checker;
    checker.sync(s.pages, s.entries);
    int n = 0;
    for (auto _ : state) {
        s.pages[5000] += (n++ % 2) ? u"あ" : u"\r\n";
        checker.sync(s.pages, s.entries);
        auto result = checker.findings();
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(SyncAfterOneEdit)->Unit(benchmark::kMillisecond);

void RecheckOnePageOnly(benchmark::State& state)
{
    const auto& s = bigScenario();
    ScenarioChecker checker;
    checker.reset(s.pages, s.entries);
    for (auto _ : state)
        checker.updatePage(5000, s.pages[5000]);
}
BENCHMARK(RecheckOnePageOnly)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velmora

BENCHMARK_MAIN();
