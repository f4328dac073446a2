// The editor's work per action against the scenario's size (offscreen):
// - a page switch in the main window with 10,000 and 32,767 pages open, beside
//   a plain Qt window with the same list (a QListWidget and a QPlainTextEdit
//   doing only what a page switch must: select the entry, show the text);
//   goal: within 1.5x of the plain window;
// - the CPU time of a keystroke on the same page, the problems check that
//   follows it included, with 3, 10,000 and 32,767 pages open; goal: within
//   1.5x of the 3-page scenario;
// - the heap the window holds for the open scenario against the plain
//   window's plus the text itself; goal: at most 2x.
// Every figure is measured in the same run; the ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <map>
#include <memory>

#include "core/scenario.h"
#include "ui/aids/problems_panel.h"
#include "ui/aids/tools_menu.h"
#include "ui/app/main_window.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"
#include "ui/editor/document_mirror.h"
#include "synthetic_scenario.h"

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

std::map<std::pair<std::string, int>, double> figures;   // (measure, pages) -> seconds or bytes

ScenarioData scenario(int pages)
{
    bench::ScenarioMix mix;
    mix.pages = pages;
    return bench::makeScenario(mix);
}

std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The plain window: the same list and a text box, nothing else.
struct PlainWindow {
    QWidget window;
    QListWidget* list = new QListWidget(&window);
    QPlainTextEdit* text = new QPlainTextEdit(&window);
    std::vector<QString> pages;

    explicit PlainWindow(const ScenarioData& data)
    {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(list);
        layout->addWidget(text);
        QStringList entries;
        for (const auto& entry : data.entries)
            entries.append(toQString(entry));
        list->addItems(entries);
        for (const auto& page : data.texts)
            pages.push_back(toQString(page));
        window.resize(640, 480);
        window.show();
    }

    void show(int row)
    {
        list->setCurrentRow(row);
        list->scrollToItem(list->item(row));
        text->setPlainText(pages[static_cast<std::size_t>(row)]);
    }
};

void BM_PlainWindowSwitch(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    const std::size_t heap = heapInUse();
    auto plain = std::make_unique<PlainWindow>(scenario(pages));
    QApplication::processEvents();
    figures[{"plain heap", pages}] = static_cast<double>(heapInUse() - heap);
    int row = 0;
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        row = (row + 7919) % pages;
        const auto start = std::chrono::steady_clock::now();
        plain->show(row);
        QApplication::processEvents();
        total += std::chrono::steady_clock::now() - start;
    }
    figures[{"plain switch", pages}] = std::chrono::duration<double>(total).count() / state.iterations();
}

void BM_EditorSwitch(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    BenchServices services;
    const std::size_t heap = heapInUse();
    std::size_t textBytes = 0;
    auto window = std::make_unique<MainWindow>(services);
    {
        ScenarioData data = scenario(pages);
        for (const auto& text : data.texts)
            textBytes += text.size() * sizeof(char16_t);
        window->show();
        window->mirror().run([&] { window->document().loadScenario(std::move(data), u""); });
    }
    window->tools().panel()->checkNow();
    QApplication::processEvents();
    figures[{"editor heap", pages}] = static_cast<double>(heapInUse() - heap);
    figures[{"text bytes", pages}] = static_cast<double>(textBytes);
    Document& document = window->document();
    int row = 0;
    const std::size_t copies = Document::scenarioCopies();
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        row = (row + 7919) % pages;
        const auto start = std::chrono::steady_clock::now();
        window->mirror().run([&] { document.selectEntry(row); });
        QApplication::processEvents();
        total += std::chrono::steady_clock::now() - start;
    }
    if (Document::scenarioCopies() != copies)
        state.SkipWithError("a page switch copied the whole scenario");
    figures[{"editor switch", pages}] = std::chrono::duration<double>(total).count() / state.iterations();
}

void BM_Keystroke(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    BenchServices services;
    MainWindow window(services);
    window.show();
    window.mirror().run([&] { window.document().loadScenario(scenario(pages), u""); });
    ProblemsPanel* panel = window.tools().panel();
    panel->checkNow();
    window.mirror().run([&] { window.document().selectEntry(std::min(pages, 2) - 1); });
    QWidget* editor = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    QApplication::processEvents();
    int typed = 0;
    double cpu = 0;
    for (auto _ : state) {
        // Typing and erasing in turn keeps the page the same size.
        const bool erase = typed++ % 2 == 1;
        QKeyEvent press(QEvent::KeyPress, erase ? Qt::Key_Backspace : Qt::Key_A, Qt::NoModifier,
                        erase ? QString() : QStringLiteral("a"));
        const double start = cpuSeconds();
        QApplication::sendEvent(editor, &press);
        QApplication::processEvents();
        panel->checkNow();   // what the pause after typing runs
        QApplication::processEvents();
        cpu += cpuSeconds() - start;
    }
    figures[{"keystroke cpu", pages}] = cpu / state.iterations();
}

BENCHMARK(BM_PlainWindowSwitch)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_EditorSwitch)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_Keystroke)->Arg(3)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(200);

double figure(const char* measure, int pages)
{
    auto it = figures.find({measure, pages});
    return it == figures.end() ? 0 : it->second;
}

void printRatios()
{
    for (int pages : {10000, 32767}) {
        const double plain = figure("plain switch", pages), editor = figure("editor switch", pages);
        if (plain > 0 && editor > 0)
            std::printf("page switch at %d pages: editor / plain window: %.2f ms / %.2f ms = %.2fx (goal at most 1.5x)\n",
                        pages, editor * 1000, plain * 1000, editor / plain);
        const double small = figure("keystroke cpu", 3), large = figure("keystroke cpu", pages);
        if (small > 0 && large > 0)
            std::printf("keystroke CPU at %d pages / 3 pages: %.2f ms / %.2f ms = %.2fx (goal at most 1.5x)\n", pages,
                        large * 1000, small * 1000, large / small);
        const double plainHeap = figure("plain heap", pages), editorHeap = figure("editor heap", pages),
                     text = figure("text bytes", pages);
        if (plainHeap > 0 && editorHeap > 0)
            std::printf("heap at %d pages: editor / (plain window + text): %.1f MB / (%.1f + %.1f) MB = %.2fx "
                        "(goal at most 2x)\n",
                        pages, editorHeap / 1e6, plainHeap / 1e6, text / 1e6, editorHeap / (plainHeap + text));
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatios();
    return 0;
}
