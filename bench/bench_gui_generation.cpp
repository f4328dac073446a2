// Script generation from the editor window (QT_QPA_PLATFORM=offscreen) beside
// `velmora-cli build` on the same synthetic scenario (synthetic_scenario.h):
// 10,000 pages of 40 lines, Japanese text mixed with every command kind.
// Goal: the window's "HSP用スクリプトの生成" at most 1.5x the CLI.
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

#include "core/files/scenario_file.h"
#include "ui/editor/document_mirror.h"
#include "ui/app/main_window.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"
#include "synthetic_scenario.h"

namespace {

using namespace velmora;

using bench::makeScenario;
using bench::PageCount;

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
