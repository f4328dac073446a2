// The story map in the editor window (offscreen): how long the window's
// thread is held up while a map is laid out on the map's thread and then put
// into the scene, for the three shapes of map_shapes.h at 1,000 pages and the
// usual mix at 10,000 and 32,767, and the editor benchmarks' text-heavy
// scenario (40 lines a page) at 10,000. A 2 ms timer ticks throughout; its longest
// gap beyond 2 ms is the longest time an event (a key, a click) waited.
// Goal: under 50 ms at 10,000 pages. Also printed: the time until the map is
// shown (against the layout alone, bench_map_shapes) and how long closing
// the window takes once the map is shown and while a layout still runs.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ui/aids/story_map_view.h"
#include "ui/app/main_window.h"
#include "ui/app/ui_services.h"
#include "ui/editor/document_mirror.h"
#include "map_shapes.h"

namespace {

using namespace velmora;

class BenchServices : public UiServices {
public:
    bool askOkCancel(QWidget*, const QString&, const QString&, bool) override { return true; }
    void showMessage(QWidget*, const QString&, const QString&, bool) override {}
    SaveChangesAnswer askSaveChanges(QWidget*) override { return SaveChangesAnswer::Discard; }
    QString showOpenPicker(QWidget*, const QList<FileFilter>&, const QString&) override { return {}; }
    QString showSavePicker(QWidget*, const QList<FileFilter>&, const QString&) override { return {}; }
};

struct Row {
    std::string shape;
    int pages = 0;
    double shownSeconds = 0, layoutLatencyMs = 0, sceneLatencyMs = 0, closeShownMs = 0, closeRunningMs = 0;
};
std::vector<Row> rows;

std::unique_ptr<MainWindow> openWindow(BenchServices& services, ScenarioData data)
{
    auto window = std::make_unique<MainWindow>(services);
    window->resize(1200, 800);
    window->show();
    window->mirror().run([&] { window->document().loadScenario(std::move(data), u""); });
    // What the window does after a file is opened (the problems check ...)
    // is over before the map is opened, so only the map's waits are measured.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return window;
}

QAction* mapItem(MainWindow& window) { return window.findChild<QAction*>(QStringLiteral("toolsStoryMap")); }

// Shape 3: the editor benchmarks' text-heavy scenario (40 lines a page).
constexpr int TextHeavy = 3;

ScenarioData shapeScenario(int shape, int pages)
{
    if (shape == TextHeavy) {
        bench::ScenarioMix mix;
        mix.pages = pages;
        return bench::makeScenario(mix);
    }
    return bench::mapShapeScenario(static_cast<bench::MapShape>(shape), pages);
}

void BM_MapInWindow(benchmark::State& state)
{
    const int shape = static_cast<int>(state.range(0));
    const int pages = static_cast<int>(state.range(1));
    Row row{shape == TextHeavy ? "text" : bench::shapeName(static_cast<bench::MapShape>(shape)), pages};
    BenchServices services;
    for (auto _ : state) {
        auto window = openWindow(services, shapeScenario(shape, pages));
        auto* view = window->findChild<StoryMapView*>(QStringLiteral("storymap"));
        QElapsedTimer sinceTick, total;
        qint64 worstLayout = 0, worstScene = 0;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        probe.setInterval(2);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 gap = sinceTick.nsecsElapsed() / 1000 - 2000;   // microseconds beyond the interval
            sinceTick.restart();
            (view->buildingScene() ? worstScene : worstLayout) = std::max(view->buildingScene() ? worstScene : worstLayout, gap);
        });
        total.start();
        sinceTick.start();
        probe.start();
        mapItem(*window)->trigger();
        while (view->layingOut())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        probe.stop();
        if (view->pageCentre(pages).isNull())
            state.SkipWithError(("no map: " + view->statusText().toStdString()).c_str());
        row.shownSeconds = static_cast<double>(total.nsecsElapsed()) / 1e9;
        row.layoutLatencyMs = static_cast<double>(worstLayout) / 1000;
        row.sceneLatencyMs = static_cast<double>(worstScene) / 1000;
        state.SetIterationTime(row.shownSeconds);
        QElapsedTimer closing;
        closing.start();
        window.reset();
        row.closeShownMs = static_cast<double>(closing.nsecsElapsed()) / 1e6;

        // Closed while the layout runs (half a second after it started).
        window = openWindow(services, shapeScenario(shape, pages));
        mapItem(*window)->trigger();
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 500)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        closing.restart();
        window.reset();
        row.closeRunningMs = static_cast<double>(closing.nsecsElapsed()) / 1e6;
    }
    state.counters["worst_wait_ms"] = std::max(row.layoutLatencyMs, row.sceneLatencyMs);
    rows.push_back(row);
}

using bench::MapShape;
BENCHMARK(BM_MapInWindow)->Args({static_cast<int>(MapShape::Mix), 1000})->Args({static_cast<int>(MapShape::Hub), 1000})
    ->Args({static_cast<int>(MapShape::Random), 1000})->Args({static_cast<int>(MapShape::Mix), 10000})->Args({TextHeavy, 10000})
    ->Args({static_cast<int>(MapShape::Mix), 32767})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("story map in the window: longest wait of the window's events (goal under 50 ms at 10,000 pages)\n");
    for (const Row& r : rows)
        std::printf("  %-6s %5d pages: map shown after %.2f s; longest wait %.1f ms while laid out, %.1f ms while "
                    "put into the scene%s; closing the window %.0f ms with the map shown, %.0f ms mid-layout\n",
                    r.shape.c_str(), r.pages, r.shownSeconds, r.layoutLatencyMs, r.sceneLatencyMs,
                    r.pages == 10000 ? (std::max(r.layoutLatencyMs, r.sceneLatencyMs) < 50 ? " (ok)" : " (OVER)") : "",
                    r.closeShownMs, r.closeRunningMs);
    return 0;
}
