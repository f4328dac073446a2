// The story map laid out on its own thread: the examples' maps come whole
// without Graphviz ever running on the window's thread, a cancel (button or
// Esc) leaves a clear word on what happened, an edit during a layout gives the
// newest map and no stale one in between, and a window closed mid-layout
// neither hangs nor crashes.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "core/files/scenario_file.h"
#include "core/story/story_graph.h"
#include "core/text/text.h"
#include "map/graphviz_support.h"
#include "support/window_fixture.h"
#include "ui/aids/map_layout_worker.h"
#include "ui/aids/story_map_view.h"
#include "ui/app/qt_text.h"
#include "ui/editor/document_mirror.h"

using namespace velmora;
using velmora::testing::WindowFixture;

namespace {

// Builds a small branching story: page 1 offers a choice between 2 and 3, both move on to 4, and 4
// ends. Nothing jumps to page 5, and the tests lean on that: its place on the map shows that
// unreached pages are laid out too, and an added jump from 4 to 5 makes it reached.
ScenarioData threeWayStory()
{
    return {{u"1:序章", u"2:森", u"3:町", u"4:結末", u"5:没"},
            {u"朝が来た。\r\n***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***",
             u"森は暗い。\r\n***ページ移動：4***", u"町はにぎやか。\r\n***ページ移動：4***",
             u"おしまい。\r\n***終了***", u"使わない場面。\r\n***終了***"}};
}

// Holds the layouts up to a request number at their start (as a Graphviz run
// that does not end would), until they are cancelled or let go, and records
// which ones started.
struct Holder {
    // Guards started, which the hook fills on the layout's thread while the test reads it on the
    // window's.
    std::mutex mutex;
    std::vector<std::uint64_t> started;
    std::atomic<bool> sawCancel{false};
    // Starts at the largest 64-bit value, so any request number is held at first. Storing 0 works
    // as a release because the hook holds while request <= holdUpTo, which no number from 1 up
    // meets.
    std::atomic<std::uint64_t> holdUpTo{~std::uint64_t{0}};   // 0 lets every one go
    // When false, a cancel no longer ends the hold and just lowering holdUpTo does. This stands
    // for a layout that is slow to react to being cancelled.
    std::atomic<bool> endOnCancel{true};

    MapLayoutWorker::StartHook hook()
    {
        // The function keeps a pointer to this Holder, so the Holder has to exist for as long as a
        // layout may still start or be held in it.
        return [this](std::uint64_t request, const std::atomic<bool>& cancel) {
            {
                // The lock covers the push alone. Held through the wait below, it would block
                // startedSoFar() on the window's thread, and the test could then never let the
                // layout go.
                std::lock_guard lock(mutex);
                started.push_back(request);
            }
            while (request <= holdUpTo && !(endOnCancel && cancel))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Looked at after the hold rather than inside it, so a cancel is recorded both when it
            // ended the wait and when it came earlier and holdUpTo ended the wait.
            if (cancel)
                sawCancel = true;
        };
    }
    // Returns a copy made under the lock, so the caller can examine it while further layouts
    // start.
    std::vector<std::uint64_t> startedSoFar()
    {
        std::lock_guard lock(mutex);
        return started;
    }
};

struct MapFixture : WindowFixture {
    StoryMapView* view = nullptr;

    explicit MapFixture(const ScenarioData& data = threeWayStory())
    {
        window->mirror().run([&] { window->document().loadScenario(data, u""); });
        view = window->findChild<StoryMapView*>(QStringLiteral("storymap"));
        window->resize(1100, 700);
        // The tests type and press Esc, and key focus belongs to the active window, so the fixture
        // waits for activation before a test goes on.
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    QWidget* progress() const { return view->findChild<QWidget*>(QStringLiteral("mapprogress")); }
    // The tests compare this with the number of edges in the story graph, which holds while the
    // canvas draws one path item for each jump and uses path items for nothing else. A new path
    // item for decoration would upset those counts.
    int pathCount() const
    {
        int paths = 0;
        for (QGraphicsItem* item : view->canvas()->scene()->items())
            paths += qgraphicsitem_cast<QGraphicsPathItem*>(item) != nullptr;
        return paths;
    }
    // Goes through the editor as an author would: switch page, go to its end, open a new line,
    // type the command. The switch comes first because the typing lands on the current page, and
    // that page stays current afterwards.
    void addJumpOnPage(int page, int target)
    {
        window->mirror().run([&] { window->document().setPageNumberBox(decimal(page)); });
        editor()->moveCursor(QTextCursor::End);
        QTest::keyClick(editor(), Qt::Key_Return);
        type(editor(), QStringLiteral("***ページ移動：%1***").arg(target));
    }
};

} // namespace

// Each test builds its own window, opens the map from the menu item and waits with QTRY macros,
// which keep the event loop turning so that a finished layout can reach the view. Tests that need
// a layout to be still running put a Holder's hook into the worker first, act while it is held,
// then set holdUpTo to 0 and check the map that results.
class TestStoryMapThread : public QObject {
    Q_OBJECT
private slots:
    void theExamplesMapsShowEveryPageAndJumpWithoutGraphvizOnTheWindowsThread()
    {
        // Atomic because the watcher below may count from the layout's thread as well as from this
        // one.
        std::atomic<int> onWindowThread{0}, elsewhere{0};
        QThread* windowThread = QThread::currentThread();
        // Set before the window is made, so that Graphviz use during its construction is counted
        // too.
        map::watchGraphvizUse([&] { ++(QThread::currentThread() == windowThread ? onWindowThread : elsewhere); });
        for (const char* name : {"sample.ssf", "branching.ssf"}) {
            const auto data = readScenarioFile(std::filesystem::path(VELMORA_SOURCE_DIR "/examples/") / name);
            QVERIFY2(data, name);
            MapFixture f(*data);
            f.item("toolsStoryMap")->trigger();
            // Checked with no event loop in between: triggering the item has to start the layout
            // itself.
            QVERIFY(f.view->layingOut());
            QTRY_VERIFY_WITH_TIMEOUT(!f.view->layingOut(), 20000);
            const StoryGraph graph = buildStoryGraph(*data);
            for (int page = 1; page <= graph.pageCount(); ++page)
                QVERIFY2(!f.view->pageCentre(page).isNull(), qPrintable(QString::number(page)));
            QCOMPARE(f.pathCount(), static_cast<int>(graph.edges.size()));
            QVERIFY(graph.edges.size() > 0);
            QCOMPARE(f.view->highlightedPage(), f.window->document().scenario().currentPage);
            QVERIFY(!f.progress()->isVisible());
        }
        // The watcher refers to this function's locals, so it is taken away before they go.
        map::watchGraphvizUse({});
        QCOMPARE(onWindowThread.load(), 0);
        // Without this the zero above would prove nothing, since a watcher that is never called
        // also leaves it at 0.
        QVERIFY(elsewhere.load() > 0);
    }

    void whileALayoutRunsTheDockSaysSoAndTheWindowAnswers()
    {
        MapFixture f;
        Holder holder;
        f.view->worker().setStartHook(holder.hook());
        f.item("toolsStoryMap")->trigger();
        QTRY_VERIFY(f.progress()->isVisible());
        auto* bar = f.view->findChild<QProgressBar*>(QStringLiteral("mapprogressbar"));
        auto* text = f.view->findChild<QLabel*>(QStringLiteral("mapprogresstext"));
        auto* cancel = f.view->findChild<QPushButton*>(QStringLiteral("mapcancel"));
        QVERIFY(bar && text && cancel);
        for (QWidget* w : std::initializer_list<QWidget*>{bar, text, cancel})
            QVERIFY(!w->accessibleName().isEmpty());
        QVERIFY(text->text().contains(QStringLiteral(u"配置しています")));
        QVERIFY(text->text().contains(QStringLiteral(u"5 ページ")));
        // Typing and page switches go on meanwhile.
        f.window->mirror().run([&] { f.window->document().setPageNumberBox(u"3"); });
        // Rows count from 0, so page 3 is row 2.
        QCOMPARE(f.selectedRow(), 2);
        f.editor()->moveCursor(QTextCursor::End);
        WindowFixture::type(f.editor(), QStringLiteral("あ"));
        QVERIFY(f.editorText().endsWith(QStringLiteral(u"あ")));
        QVERIFY(f.view->layingOut());
        holder.holdUpTo = 0;
        QTRY_VERIFY_WITH_TIMEOUT(!f.view->layingOut(), 10000);
        QVERIFY(!f.progress()->isVisible());
        // No jump leads to page 5, yet it has a place on the map.
        QVERIFY(!f.view->pageCentre(5).isNull());
    }

    void aCancelLeavesAClearMapAndSaysHowToLayItOutAgain_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("取り消す") << false;
        QTest::newRow("Esc") << true;
    }

    void aCancelLeavesAClearMapAndSaysHowToLayItOutAgain()
    {
        QFETCH(bool, byEscape);
        MapFixture f;
        // The first layout runs without a hook, so there is a finished map that the later cancel
        // could wrongly leave behind.
        f.item("toolsStoryMap")->trigger();
        QTRY_VERIFY(!f.view->layingOut());
        QVERIFY(!f.view->pageCentre(1).isNull());
        Holder holder;
        f.view->worker().setStartHook(holder.hook());
        f.addJumpOnPage(5, 1);
        // No refresh is asked for here: the edit alone brings the new layout on.
        QTRY_VERIFY(f.view->layingOut());
        // The cancel must meet a layout that is already inside the hook. One cancelled before it
        // started might never run the hook, and sawCancel would stay false.
        QTRY_VERIFY(!holder.startedSoFar().empty());
        if (byEscape) {
            f.view->canvas()->setFocus();
            QTest::keyClick(f.view->canvas(), Qt::Key_Escape);
        } else {
            f.view->findChild<QPushButton*>(QStringLiteral("mapcancel"))->click();
        }
        // The view gives up the layout at once, without waiting for the worker. The worker notices
        // on its own thread, hence the waiting check that follows.
        QVERIFY(!f.view->layingOut());
        QTRY_VERIFY(holder.sawCancel.load());
        QVERIFY(!f.progress()->isVisible());
        QVERIFY(f.view->statusText().contains(QStringLiteral(u"取り消しました")));
        QVERIFY(f.view->statusText().contains(QStringLiteral(u"「更新」")));
        QVERIFY(f.view->pageCentre(1).isNull());   // no stale map
        QVERIFY(f.view->canvas()->scene()->items().isEmpty());
        // Edits wait for 更新 now.
        f.editor()->moveCursor(QTextCursor::End);
        WindowFixture::type(f.editor(), QStringLiteral("。"));
        // Longer than the pause after which an edit would normally start a layout, so a layout
        // that was going to come would have shown itself.
        QTest::qWait(900);
        QVERIFY(!f.view->layingOut());
        // Let go before the click, or the layout asked for by 更新 would be held like the one
        // before.
        holder.holdUpTo = 0;
        f.view->findChild<QPushButton*>(QStringLiteral("maprefresh"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!f.view->layingOut(), 10000);
        QVERIFY(!f.view->pageCentre(5).isNull());
        // The expected count is taken from the document as it now stands, because the typed 。
        // landed on the same line as the added jump.
        QCOMPARE(f.pathCount(), static_cast<int>(buildStoryGraph(f.window->document().scenarioData()).edges.size()));
        QVERIFY(f.view->statusText().isEmpty());
    }

    void anEditDuringALayoutGivesTheNewestMapAndNoStaleOneBetween()
    {
        MapFixture f;
        f.item("toolsStoryMap")->trigger();
        QTRY_VERIFY(!f.view->layingOut());
        Holder holder;
        // Keeps the first layout held even though the later requests cancel it. The number started
        // therefore stays at 1 until the release, whatever the timing of the threads.
        holder.endOnCancel = false;
        f.view->worker().setStartHook(holder.hook());
        // The first layout hangs; two more edits follow while it does, each
        // asking for a layout at once.
        f.addJumpOnPage(4, 5);
        // Asks at once instead of waiting for the pause after an edit.
        f.view->refresh();
        QTRY_COMPARE(holder.startedSoFar().size(), std::size_t{1});
        f.editor()->moveCursor(QTextCursor::End);
        WindowFixture::type(f.editor(), QStringLiteral("。"));
        f.view->refresh();
        f.window->mirror().run([&] { f.window->document().setPageNumberBox(u"5"); });
        f.editor()->moveCursor(QTextCursor::End);
        QTest::keyClick(f.editor(), Qt::Key_Return);
        WindowFixture::type(f.editor(), QStringLiteral("***ページ移動：2***"));
        f.view->refresh();
        QCOMPARE(holder.startedSoFar().size(), std::size_t{1});
        holder.holdUpTo = 0;
        QTRY_VERIFY_WITH_TIMEOUT(!f.view->layingOut(), 10000);
        // The held one was cancelled by the next request, the middle one
        // replaced before it started: only the newest was laid out after.
        const auto started = holder.startedSoFar();
        QCOMPARE(started.size(), std::size_t{2});
        QVERIFY(holder.sawCancel.load());
        // Reached by way of the first edit: 1 to 2, 2 to 4, then the added jump from 4 to 5.
        QVERIFY(f.view->pageReached(5));
        QCOMPARE(f.view->highlightedPage(), 5);
        // The map is the newest scenario's: page 5's move to 2 is an arrow too.
        const StoryGraph graph = buildStoryGraph(f.window->document().scenarioData());
        QCOMPARE(f.pathCount(), static_cast<int>(graph.edges.size()));
        QTest::qWait(900);   // the edits' pause passes: the map is up to date
        QVERIFY(!f.view->layingOut());
    }

    void aCancelDropsAnExportWaitingBehindTheLayout()
    {
        MapFixture f;
        Holder holder;
        f.view->worker().setStartHook(holder.hook());
        f.item("toolsStoryMap")->trigger();
        QTRY_VERIFY(!holder.startedSoFar().empty());
        QTemporaryDir dir;
        const QString dropped = dir.filePath(QStringLiteral("dropped.svg"));
        // The answer to the save dialog is queued before the export asks for it.
        f.services.savePaths.enqueue(dropped);
        f.view->exportMap();
        QVERIFY(f.progress()->isVisible());
        f.view->findChild<QPushButton*>(QStringLiteral("mapcancel"))->click();
        QTRY_VERIFY(holder.sawCancel.load());
        // Gives an export that was wrongly kept the time to write its file.
        QTest::qWait(300);
        QVERIFY(!QFile::exists(dropped));
        QVERIFY(!f.progress()->isVisible());   // nothing left waiting
        // The next export is written and its progress goes away.
        holder.holdUpTo = 0;
        const QString written = dir.filePath(QStringLiteral("written.svg"));
        f.services.savePaths.enqueue(written);
        // The cancel left no finished map, so this export has to succeed without one on show.
        f.view->exportMap();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(written), 10000);
        QTRY_VERIFY(!f.progress()->isVisible());
        QVERIFY(f.services.allAnswered());
    }

    void closingTheMapCancelsItsLayoutAndOpeningItLaysItOut()
    {
        for (const bool byItem : {true, false}) {
            MapFixture f;
            Holder holder;
            f.view->worker().setStartHook(holder.hook());
            f.item("toolsStoryMap")->trigger();
            QTRY_VERIFY(!holder.startedSoFar().empty());
            if (byItem)
                f.item("toolsStoryMap")->trigger();   // unchecks it
            else
                f.view->close();                     // the dock's close button
            QVERIFY(!f.view->isVisible());
            QVERIFY(!f.view->layingOut());
            QTRY_VERIFY(holder.sawCancel.load());
            holder.holdUpTo = 0;
            f.item("toolsStoryMap")->trigger();
            // Opening starts a layout by itself, unlike after the cancel button, where the view
            // waits for 更新.
            QVERIFY(f.view->layingOut());
            QTRY_VERIFY_WITH_TIMEOUT(!f.view->layingOut(), 10000);
            QVERIFY(!f.view->pageCentre(5).isNull());
            QVERIFY(f.view->statusText().isEmpty());
        }
    }

    void closingTheWindowWhileALayoutHangsCancelsAndReturns()
    {
        // Declared outside the block so that it outlives the window, whose worker is still inside
        // the hook when the window goes.
        Holder holder;
        {
            MapFixture f;
            f.view->worker().setStartHook(holder.hook());
            f.item("toolsStoryMap")->trigger();
            QTRY_VERIFY(!holder.startedSoFar().empty());
            f.window->close();
            f.window.reset();
        }
        // Checked without waiting: by the time the window is destroyed, the held hook must have
        // seen the cancel and ended.
        QVERIFY(holder.sawCancel.load());
    }

    void closingTheWindowDuringARealLargeLayoutReturns()
    {
        // 2,000 pages of two-way choices to pages anywhere: a layered layout
        // of seconds in Graphviz's child process.
        ScenarioData data;
        // A fixed seed gives the same story on each run. The unsigned arithmetic wraps at 32 bits
        // by definition, and the shift drops the low bits, which repeat soonest in such a
        // generator. From 11 the seed becomes 3548745448; shifted that is 13862286, the remainder
        // by 2000 is 286, and the page is 287.
        std::uint32_t seed = 11;
        auto any = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return 1 + static_cast<int>((seed >> 8) % 2000u);
        };
        for (int p = 1; p <= 2000; ++p) {
            data.entries.push_back(decimal(p) + u":場面");
            data.texts.push_back(u"道が分かれる。\r\n***選択肢X2***\r\n***選択肢：1->" + decimal(any()) +
                                 u"***\r\n***選択肢：2->" + decimal(any()) + u"***");
        }
        MapFixture f(data);
        f.item("toolsStoryMap")->trigger();
        // Waits until the worker reports a stage, then a little longer, so that the window goes
        // while a layout is under way and not before it begins.
        QTRY_VERIFY(f.view->worker().stage().has_value());
        QTest::qWait(200);
        const auto start = std::chrono::steady_clock::now();
        f.window.reset();
        const auto took = std::chrono::steady_clock::now() - start;
        // The time is reported and not judged, as it depends on the machine. The test passes if
        // the reset returns.
        qInfo("closed mid-layout in %lld ms",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    }
};

QTEST_MAIN(TestStoryMapThread)
#include "test_story_map_thread.moc"
