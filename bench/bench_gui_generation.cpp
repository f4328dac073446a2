// Script generation from the editor window (QT_QPA_PLATFORM=offscreen) beside
// `velmora-cli build` on the same synthetic scenario: 10,000 pages of 40 lines,
// the shape bench_generation.cpp uses (Japanese text mixed with every command
// kind). Goal: the window's "HSP用スクリプトの生成" at most 1.5x the CLI.
// BM_CliBuild runs the real program (process start, reading the .ssf and
// writing the script); BM_WindowGenerate triggers the menu item of an open
// scenario, end state included. The ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/scenario_file.h"
#include "core/text.h"
#include "ui/document_mirror.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/ui_services.h"

namespace {

using namespace velmora;

constexpr int PageCount = 10000;
constexpr int LinesPerPage = 40;

const std::vector<std::u16string> CommandLines = {
    u"***一時停止***", u"***ページ移動：12***", u"***擬似改ページ***", u"***選択肢X2***",
    u"***選択肢：1->3***", u"***選択肢：2->4***", u"***条件開始：(D.1=1) And (D.2=>3)***", u"***条件終了***",
    u"***終了***", u"***文章表示速度：20***", u"***タイトル：第一章　旅立ち***",
    u"***フォント：ＭＳ Ｐゴシック；16；太字***", u"***文字色：赤***", u"***背景色：自作色(10；200；35)***",
    u"***背景画像：bg1.bmp；640X480***", u"***背景画像：bg2.bmp；320X240；効果2B***",
    u"***キャラクター：chara.bmp；100X50；120X200***", u"***効果音：door.wav***", u"***BGM：town.mid***",
    u"***演奏中止***", u"***セーブ：save1***", u"***ロード：save1***", u"***クイックセーブON3：quick3***",
    u"***クイックセーブOFF3***", u"***計算：D.1=D.1+1***"};

const std::vector<std::u16string> TextLines = {
    u"　朝の光が窓から差し込み、少女はゆっくりと目を覚ました。", u"「おはよう。今日はどこへ行こうか」",
    u"彼は静かに扉を開けて、長い廊下の先を見つめた。", u"遠くで鐘の音が鳴り響いている。", u""};

ScenarioData makeScenario()
{
    ScenarioData data;
    std::size_t command = 0, text = 0;
    for (int page = 1; page <= PageCount; ++page) {
        data.entries.push_back(decimal(page) + u":場面");
        std::u16string body;
        for (int line = 0; line < LinesPerPage; ++line) {
            if (line > 0)
                body += u"\r\n";
            body += line % 3 == 2 ? CommandLines[command++ % CommandLines.size()] : TextLines[text++ % TextLines.size()];
        }
        data.texts.push_back(std::move(body));
    }
    return data;
}

const std::filesystem::path Dir = std::filesystem::path(VELMORA_BINARY_DIR);
const std::filesystem::path ScenarioPath = Dir / "bench-gui-scenario.ssf";
const std::filesystem::path CliScript = Dir / "bench-gui-cli.as";
const std::filesystem::path WindowScript = Dir / "bench-gui-window.as";

// Answers the save picker with the script path and every question with OK.
class BenchServices : public UiServices {
public:
    bool askOkCancel(QWidget*, const QString&, const QString&, bool) override { return true; }
    void showMessage(QWidget*, const QString&, const QString&, bool) override { failed = true; }
    SaveChangesAnswer askSaveChanges(QWidget*) override { return SaveChangesAnswer::Discard; }
    QString showOpenPicker(QWidget*, const QList<FileFilter>&, const QString&) override { return {}; }
    QString showSavePicker(QWidget*, const QList<FileFilter>&, const QString&) override
    {
        return toQString(WindowScript.u16string());
    }
    bool failed = false;
};

double cliSeconds = 0;
double windowSeconds = 0;

double perIteration(const benchmark::State& state, std::chrono::steady_clock::duration total)
{
    return std::chrono::duration<double>(total).count() / static_cast<double>(state.iterations());
}

void BM_CliBuild(benchmark::State& state)
{
    const std::string command = std::string(VELMORA_BINARY_DIR) + "/src/cli/velmora-cli build '" + ScenarioPath.string()
        + "' -o '" + CliScript.string() + "' >/dev/null";
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("velmora-cli build failed");
        total += std::chrono::steady_clock::now() - start;
    }
    cliSeconds = perIteration(state, total);
}

void BM_WindowGenerate(benchmark::State& state)
{
    BenchServices services;
    MainWindow window(services);
    window.show();
    window.mirror().run([&] { window.document().loadScenario(makeScenario(), u""); });
    QAction* generate = window.findChild<QAction*>(QStringLiteral("mnuhsp"));
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        window.mirror().run([&] { window.document().showPageLine(1, 1); });
        QApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        generate->trigger();
        QApplication::processEvents();
        total += std::chrono::steady_clock::now() - start;
    }
    if (services.failed || window.document().scenario().currentPage != PageCount)
        state.SkipWithError("generation from the window failed");
    if (std::filesystem::file_size(WindowScript) != std::filesystem::file_size(CliScript))
        state.SkipWithError("the window's script differs in size from the CLI's");
    windowSeconds = perIteration(state, total);
}

BENCHMARK(BM_CliBuild)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_WindowGenerate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!velmora::writeScenarioFile(makeScenario(), ScenarioPath))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (cliSeconds > 0 && windowSeconds > 0)
        std::printf("window / CLI: %.0f ms / %.0f ms = %.2fx (goal at most 1.5x)\n", windowSeconds * 1000,
                    cliSeconds * 1000, windowSeconds / cliSeconds);
    return 0;
}
