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
// - typing continuously with the unsaved work kept for crash recovery (its
//   writes every few seconds included): a key every 150 ms for 16 s through
//   the event loop, with 3 and 32,767 pages open; the delay from the time
//   each key is due to its echo (the key handled by the editor); goal: the
//   worst delay at 32,767 pages within 50 ms of the worst at 3 pages.
// Every figure is measured in the same run; the ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "core/document/scenario.h"
#include "ui/aids/problems_panel.h"
#include "ui/aids/tools_menu.h"
#include "ui/app/main_window.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_fonts.h"
#include "ui/app/ui_services.h"
#include "ui/editor/document_mirror.h"
#include "ui/files/recovery_keeper.h"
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

// Keys due every 150 ms, each sent once it is due (looked at every
// millisecond), for 16 s; the recovery keeper writes as it does for an author.
void BM_TypingEcho(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const int pages = static_cast<int>(state.range(0));
    BenchServices services;
    QTemporaryDir data;
    auto window = openWindow(services, pages, false);
    window->keepWorkIn(data.path());
    placeCaret(*window, Typed::TextLine);
    QWidget* editor = window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    QApplication::processEvents();
    constexpr int Keys = 16'000 / 150;
    std::vector<double> delays;
    for (auto _ : state) {
        QEventLoop loop;
        QTimer poll;
        poll.setTimerType(Qt::PreciseTimer);
        poll.setInterval(1);
        Clock::time_point due = Clock::now();
        int count = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (Clock::now() < due)
                return;
            const bool erase = count % 2 == 1;
            QKeyEvent press(QEvent::KeyPress, erase ? Qt::Key_Backspace : Qt::Key_A, Qt::NoModifier,
                            erase ? QString() : QStringLiteral("a"));
            QApplication::sendEvent(editor, &press);
            delays.push_back(std::chrono::duration<double>(Clock::now() - due).count());
            due += std::chrono::milliseconds(150);
            if (++count == Keys)
                loop.quit();
        });
        poll.start();
        loop.exec();
    }
    // The last write may still be going on: let it end inside the figures' run.
    window->recovery()->finishWrite();
    std::sort(delays.begin(), delays.end());
    figures[{"typing echo worst", pages}] = delays.empty() ? 0 : delays.back();
    figures[{"typing echo median", pages}] = delays.empty() ? 0 : delays[delays.size() / 2];
    state.counters["worst_ms"] = figures[{"typing echo worst", pages}] * 1000;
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
BENCHMARK(BM_TypingEcho)->Arg(3)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(1);

double figure(const char* measure, int pages)
{
    auto it = figures.find({measure, pages});
    return it == figures.end() ? 0 : it->second;
}

void printRatios()
{
    const double smallWorst = figure("typing echo worst", 3), largeWorst = figure("typing echo worst", 32767);
    if (smallWorst > 0 && largeWorst > 0)
        std::printf("typing with recovery writes, worst key-to-echo delay at 32767 pages - at 3 pages: %.1f ms - %.1f ms "
                    "= %.1f ms (goal at most 50 ms; medians %.1f ms and %.1f ms)\n",
                    largeWorst * 1000, smallWorst * 1000, (largeWorst - smallWorst) * 1000,
                    figure("typing echo median", 32767) * 1000, figure("typing echo median", 3) * 1000);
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
