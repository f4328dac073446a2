// The editor's work per action against the scenario's size (offscreen):
// - a page switch in the main window with 3, 10,000 and 32,767 pages open,
//   beside a plain Qt window with the same list (a QListWidget and a
//   QPlainTextEdit in the editor's fonts doing only what a page switch must:
//   select the entry, show the text); goal: within 1.5x of the plain window;
// - the CPU time of a keystroke on the same page, the problems check that
//   follows it included, with 3, 10,000 and 32,767 pages open; goal: within
//   1.5x of the 3-page scenario. Measured on a text line with the problems
//   panel hidden (as the window starts) and shown, and on a page-move line,
//   where each change of the target runs the checks across pages again;
// - the heap the window holds for the open scenario against the plain
//   window's plus the text itself, the panel hidden and shown; goal: at
//   most 2x. The heap counts the blocks malloc maps on their own as well.
// Every figure is measured in the same run; the ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <map>
#include <memory>

#include "core/document/scenario.h"
#include "ui/aids/problems_panel.h"
#include "ui/aids/tools_menu.h"
#include "ui/app/main_window.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_fonts.h"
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
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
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
        list->setFont(designFont(9));
        text->setFont(designFont(12));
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

// The window with a scenario of pages open and checked once; the problems
// panel shown when asked.
std::unique_ptr<MainWindow> openWindow(BenchServices& services, int pages, bool panelShown)
{
    auto window = std::make_unique<MainWindow>(services);
    window->show();
    window->mirror().run([&] { window->document().loadScenario(scenario(pages), u""); });
    if (panelShown)
        window->tools().panel()->show();
    window->tools().panel()->checkNow();
    QApplication::processEvents();
    return window;
}

void BM_EditorHeapPanelShown(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    BenchServices services;
    for (auto _ : state) {
        const std::size_t heap = heapInUse();
        auto window = openWindow(services, pages, true);
        figures[{"editor heap, panel shown", pages}] = static_cast<double>(heapInUse() - heap);
        state.counters["rows"] = window->tools().panel()->list()->topLevelItemCount();
    }
}

enum class Typed { TextLine, TextLinePanelShown, PageMoveLine };

const char* keystrokeMeasure(Typed typed)
{
    switch (typed) {
    case Typed::TextLine: return "keystroke cpu";
    case Typed::TextLinePanelShown: return "keystroke cpu, panel shown";
    case Typed::PageMoveLine: return "keystroke cpu, page-move line";
    }
    return "";
}

// Shows the page the typing goes to and puts the caret there: the start of
// page 2 (a text line), or before the closing "***" of the first page move
// of page 3 (the first page with one).
void placeCaret(MainWindow& window, Typed typed)
{
    Document& document = window.document();
    window.mirror().run([&] { document.selectEntry(typed == Typed::PageMoveLine ? 2 : 1); });
    if (typed != Typed::PageMoveLine)
        return;
    const std::u16string& text = document.editorText();
    const std::size_t head = text.find(u"***ページ移動：");
    const std::size_t close = head == std::u16string::npos ? head : text.find(u"***", head + 3);
    if (close != std::u16string::npos)
        window.mirror().run([&] { document.setSelection(close, 0); });
}

void keystroke(benchmark::State& state, Typed typed)
{
    const int pages = static_cast<int>(state.range(0));
    BenchServices services;
    auto window = openWindow(services, pages, typed == Typed::TextLinePanelShown);
    ProblemsPanel* panel = window->tools().panel();
    placeCaret(*window, typed);
    QWidget* editor = window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    QApplication::processEvents();
    int count = 0;
    double cpu = 0;
    for (auto _ : state) {
        // Typing and erasing in turn keeps the page the same size.
        const bool erase = count++ % 2 == 1;
        const Qt::Key key = erase ? Qt::Key_Backspace : typed == Typed::PageMoveLine ? Qt::Key_0 : Qt::Key_A;
        const QString text = erase ? QString() : typed == Typed::PageMoveLine ? QStringLiteral("0") : QStringLiteral("a");
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        const double start = cpuSeconds();
        QApplication::sendEvent(editor, &press);
        QApplication::processEvents();
        panel->checkNow();   // what the pause after typing runs
        QApplication::processEvents();
        cpu += cpuSeconds() - start;
    }
    figures[{keystrokeMeasure(typed), pages}] = cpu / state.iterations();
}

void BM_Keystroke(benchmark::State& state) { keystroke(state, Typed::TextLine); }
void BM_KeystrokePanelShown(benchmark::State& state) { keystroke(state, Typed::TextLinePanelShown); }
void BM_KeystrokePageMoveLine(benchmark::State& state) { keystroke(state, Typed::PageMoveLine); }

BENCHMARK(BM_PlainWindowSwitch)->Arg(3)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_EditorSwitch)->Arg(3)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_EditorHeapPanelShown)->Arg(3)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Keystroke)->Arg(3)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_KeystrokePanelShown)->Arg(3)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_KeystrokePageMoveLine)->Arg(3)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(100);

double figure(const char* measure, int pages)
{
    auto it = figures.find({measure, pages});
    return it == figures.end() ? 0 : it->second;
}

void printRatios()
{
    for (int pages : {3, 10000, 32767}) {
        const double plain = figure("plain switch", pages), editor = figure("editor switch", pages);
        if (plain > 0 && editor > 0)
            std::printf("page switch at %d pages: editor / plain window: %.2f ms / %.2f ms = %.2fx (goal at most 1.5x)\n",
                        pages, editor * 1000, plain * 1000, editor / plain);
        for (Typed typed : {Typed::TextLine, Typed::TextLinePanelShown, Typed::PageMoveLine}) {
            const char* measure = keystrokeMeasure(typed);
            const double small = figure(measure, 3), large = figure(measure, pages);
            if (pages != 3 && small > 0 && large > 0)
                std::printf("%s at %d pages / 3 pages: %.2f ms / %.2f ms = %.2fx (goal at most 1.5x)\n", measure,
                            pages, large * 1000, small * 1000, large / small);
        }
        const double plainHeap = figure("plain heap", pages), text = figure("text bytes", pages);
        for (const char* measure : {"editor heap", "editor heap, panel shown"}) {
            const double editorHeap = figure(measure, pages);
            if (plainHeap > 0 && editorHeap > 0)
                std::printf("%s at %d pages: editor / (plain window + text): %.1f MB / (%.1f + %.1f) MB = %.2fx "
                            "(goal at most 2x)\n",
                            measure, pages, editorHeap / 1e6, plainHeap / 1e6, text / 1e6,
                            editorHeap / (plainHeap + text));
        }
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
