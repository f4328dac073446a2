// ツール → すべての道を調べる on the real window: the search on its worker
// thread, its findings in the problems panel, going to one and playing its keys.
#include <QDockWidget>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "core/files/scenario_file.h"

#include "support/window_fixture.h"
#include "ui/app/qt_text.h"
#include "ui/play/play_screen.h"
#include "ui/aids/problems_panel.h"
#include "ui/aids/route_findings_view.h"
#include "ui/aids/route_search_command.h"
#include "ui/aids/story_map_view.h"
#include "ui/editor/editor_widget.h"
#include "ui/editor/document_mirror.h"
#include "ui/play/play_commands.h"
#include "ui/play/play_runner.h"

using namespace velmora;
using velmora::testing::WindowFixture;

namespace {

// A window already holding the given pages, with the search run from its own menu item. Tests
// reach the results through command(), whose view keeps the findings as rows; rowOf() turns a kind
// of finding into an index that serves for both view()->rows() and the tree's top-level items, so
// the two must keep the same order.
struct RoutesFixture : WindowFixture {
    explicit RoutesFixture(std::vector<std::u16string> texts)
    {
        ScenarioData data;
        for (std::size_t k = 0; k < texts.size(); ++k)
            data.entries.push_back(toU16(QString::number(k + 1)) + u":");
        // Moved only after the loop, which still needs texts.size(). Entries count from one: k = 0
        // gives "1:".
        data.texts = std::move(texts);
        window->mirror().run([&] { window->document().loadScenario(data, u""); });
    }
    RouteSearchCommand* command() const { return window->findChild<RouteSearchCommand*>(QStringLiteral("routeSearch")); }
    // True when finished arrives within 20 seconds. QSignalSpy::wait() counts only a signal that
    // comes while it runs the event loop, so the search must report after trigger() has returned,
    // not from inside it.
    bool search()
    {
        QSignalSpy done(command(), &RouteSearchCommand::finished);
        item("toolsExploreRoutes")->trigger();
        return done.wait(20000);
    }
    // Gives the first row of that kind, or -1 when there is none; a caller has to rule out -1
    // before using it as an index.
    int rowOf(const QString& kind) const
    {
        const auto& rows = command()->view()->rows();
        for (std::size_t k = 0; k < rows.size(); ++k)
            if (rows[k].kind == kind)
                return static_cast<int>(k);
        return -1;
    }
};

// On page 1, key 1 leads to page 2 and key 2 to page 3. Page 2 stops with no way on. Nothing sets
// D.1, so the condition on page 3 never holds: its third line is not shown and its jump to page 4
// is not taken, which leaves page 4 unreached. The tests below rely on these page and line
// numbers.
const std::vector<std::u16string> kGame = {
    u"森\r\n***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***",
    u"小屋\r\n***計算：Stop***",
    u"川\r\n***条件開始：D.1=1***\r\n見えない\r\n***ページ移動：4***\r\n***条件終了***\r\n***終了***",
    u"届かない"};

} // namespace

class TestRouteSearch : public QObject {
    Q_OBJECT
private slots:
    void findingsGoIntoTheProblemsPanel()
    {
        RoutesFixture f(kGame);
        QVERIFY(f.search());
        RouteFindingsView* view = f.command()->view();
        QVERIFY(view->isVisible());
        QVERIFY(f.window->findChild<ProblemsPanel*>()->isVisible());
        QVERIFY(view->rows().size() >= 4);
        int unreached = f.rowOf(QStringLiteral(u"未到達"));
        int trap = f.rowOf(QStringLiteral(u"抜け出せない停止"));
        int dead = f.rowOf(QStringLiteral(u"変わらない条件"));
        int unshown = f.rowOf(QStringLiteral(u"表示されない行"));
        // Checked before the indexes are used, since a missing kind gives -1.
        QVERIFY(unreached >= 0 && trap >= 0 && dead >= 0 && unshown >= 0);
        QCOMPARE(view->rows()[unreached].page, 4);
        QCOMPARE(view->rows()[trap].page, 2);
        // One key from page 1 is enough to get caught on page 2.
        QCOMPARE(view->rows()[trap].keys, (player::KeySequence{"1"}));
        QCOMPARE(view->list()->topLevelItem(trap)->text(3), QStringLiteral("1"));
        QCOMPARE(view->rows()[unshown].page, 3);
        // Lines count from one within the page: 川 is 1, the opening of the condition 2, 見えない 3.
        QCOMPARE(view->rows()[unshown].line, 3);
        // An unreached page has no keys to play; the trap has.
        view->list()->setCurrentItem(view->list()->topLevelItem(unreached));
        QVERIFY(!view->playButton()->isEnabled());
        view->list()->setCurrentItem(view->list()->topLevelItem(trap));
        QVERIFY(view->playButton()->isEnabled());
    }

    void activatingAFindingGoesToItsPlace()
    {
        RoutesFixture f(kGame);
        QVERIFY(f.search());
        RouteFindingsView* view = f.command()->view();
        int unshown = f.rowOf(QStringLiteral(u"表示されない行"));
        // The signal is emitted by hand, standing for a double click or Enter on the row.
        emit view->list()->itemActivated(view->list()->topLevelItem(unshown), 0);
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("3"));
        QCOMPARE(f.editor()->textCursor().blockNumber(), 2);
    }

    void thePlayButtonPlaysTheKeys()
    {
        RoutesFixture f(kGame);
        QVERIFY(f.search());
        RouteFindingsView* view = f.command()->view();
        // The button acts on the current row, so the trap has to be selected before the click.
        view->list()->setCurrentItem(view->list()->topLevelItem(f.rowOf(QStringLiteral(u"抜け出せない停止"))));
        auto* play = f.window->findChild<PlayCommands*>(QStringLiteral("playCommands"));
        play->setOptions(PlayWindowOptions{1, 1, true, true, 0, {}});
        QTest::mouseClick(view->playButton(), Qt::LeftButton);
        QVERIFY(play->playWindow());
        // The play runs on the event loop; this keeps it turning for up to five seconds until the
        // state is reached.
        QTRY_COMPARE_WITH_TIMEOUT(play->playWindow()->runner().state(), PlayState::Ended, 5000);
        QVERIFY(play->playWindow()->runner().printed().contains(QStringLiteral(u"小屋")));
        QCOMPARE(play->playWindow()->runner().keysPlayed(), QStringList{QStringLiteral("1")});
        QVERIFY(play->playWindow()->notices().contains(QStringLiteral(u"キー 1 個をたどりました。")));
        play->playWindow()->close();
    }

    void unshownLinesAreMarkedAndUnreachedPagesGreyUntilTheNextEdit()
    {
        RoutesFixture f(kGame);
        auto* map = f.window->findChild<StoryMapView*>();
        QVERIFY(map);
        map->refresh();
        QTRY_VERIFY(!map->layingOut());
        QVERIFY(map->pageReached(4));   // a jump leads there, under a condition never true
        QVERIFY(f.search());
        // The map already laid out changes when the search ends, without another refresh().
        QVERIFY(!map->pageReached(4));
        auto* editor = f.window->findChild<EditorWidget*>(QStringLiteral("Text1"));
        QVERIFY(editor->lineMarks().empty());   // page 1 is shown whole
        // Rows count from zero, so this opens page 3, whose unshown line is 3.
        f.clickEntry(2);
        QCOMPARE(editor->lineMarks(), (std::set<int>{3}));
        f.clickEntry(0);
        QVERIFY(editor->lineMarks().empty());
        f.clickEntry(2);
        // Going to another page and back keeps the marks as long as nothing is edited.
        QCOMPARE(editor->lineMarks(), (std::set<int>{3}));
        WindowFixture::type(editor, QStringLiteral("x"));
        QVERIFY(editor->lineMarks().empty());
        f.clickEntry(0);
        f.clickEntry(2);
        // Coming back to the page must not bring back marks that the edit has cleared.
        QVERIFY(editor->lineMarks().empty());
        map->refresh();
        QTRY_VERIFY(!map->layingOut());
        QVERIFY(map->pageReached(4));   // laid out again after the edit
    }

    void aMapLaidOutAfterTheSearchIsGreyedToo()
    {
        RoutesFixture f(kGame);
        QVERIFY(f.search());
        auto* map = f.window->findChild<StoryMapView*>();
        map->refresh();
        // Laying out does not finish inside refresh(), so asking about pages has to wait for it.
        QTRY_VERIFY(!map->layingOut());
        QVERIFY(!map->pageReached(4));
        // Page 3 is the counterpart: key 2 reaches it, so it must not turn grey with page 4.
        QVERIFY(map->pageReached(3));
    }

    void cancelStopsTheSearchAndSaysSo()
    {
        // Page 1 adds 1 to D.1 and key 1 returns to it, so every round makes a state not seen
        // before (D.1 = 1, 2, 3 and so on) and the search does not run dry by itself.
        RoutesFixture f({u"***計算：D.1=D.1+1***\r\n***選択肢X2***\r\n***選択肢：1->1***\r\n***選択肢：2->2***",
                         u"***終了***"});
        // Raised so that the limit on states does not end the search before the cancel does.
        f.command()->budget().states = 10'000'000;
        // search() would wait for the end, leaving no moment to cancel, so the steps are taken one
        // by one here.
        QSignalSpy done(f.command(), &RouteSearchCommand::finished);
        f.item("toolsExploreRoutes")->trigger();
        QVERIFY(f.command()->running());
        QVERIFY(f.command()->progressDialog());
        QVERIFY(f.command()->progressDialog()->isVisible());
        QTest::qWait(200);
        emit f.command()->progressDialog()->canceled();
        // A cancelled search still emits finished, and its report keeps the states counted so far.
        QVERIFY(done.wait(10000));
        QCOMPARE(f.command()->report().stoppedBy, player::RouteStop::Cancelled);
        QVERIFY(f.command()->report().states > 0);
        QVERIFY(!f.command()->running());
        QVERIFY(f.command()->view()->findChild<QLabel*>(QStringLiteral("routeSummary"))->text().contains(
            QStringLiteral(u"取り消したため")));
    }

    void aCancelledSearchClaimsNoPageUnreachedAndOpenLetsItsFindingsGo()
    {
        // Pages 2 and 3 count keys 1 and 2 and come back: the states grow
        // with every key, so the chain from page 4 on is far from done when
        // the search is cancelled. Page 300 has no way in.
        std::vector<std::u16string> pages = {
            u"***選択肢X3***\r\n***選択肢：1->2***\r\n***選択肢：2->3***\r\n***選択肢：3->4***",
            u"***計算：D.1=D.1+1***\r\n***ページ移動：1***", u"***計算：D.2=D.2+1***\r\n***ページ移動：1***"};
        // Pages 4 to 298 each lead to the next one; with the two pages added below, 299 ends the
        // game and 300 is the one without a way in.
        for (int p = 4; p < 299; ++p)
            pages.push_back(QStringLiteral(u"文\r\n***一時停止***\r\n***ページ移動：%1***").arg(p + 1).toStdU16String());
        pages.push_back(u"***終了***");
        pages.push_back(u"届かない");
        RoutesFixture f(pages);
        f.command()->budget().states = 10'000'000;
        QSignalSpy done(f.command(), &RouteSearchCommand::finished);
        f.item("toolsExploreRoutes")->trigger();
        QTest::qWait(200);
        emit f.command()->progressDialog()->canceled();
        QVERIFY(done.wait(10000));
        QCOMPARE(f.command()->report().stoppedBy, player::RouteStop::Cancelled);
        RouteFindingsView* view = f.command()->view();
        // Unreached means proved by the lack of any jump; unconfirmed means only that the search
        // had not got there yet.
        std::vector<int> unreached, unconfirmed;
        for (const auto& row : view->rows()) {
            if (row.kind == QStringLiteral(u"未到達"))
                unreached.push_back(row.page);
            if (row.kind == QStringLiteral(u"未確認")) {
                unconfirmed.push_back(row.page);
                QVERIFY(row.information);
                QCOMPARE(row.text, QStringLiteral(u"調べ終わっていないため、まだ着いていないページ"));
            }
        }
        QCOMPARE(unreached, (std::vector<int>{300}));   // no jump leads there at all
        QVERIFY(!unconfirmed.empty());
        // The end of the chain comes last, which also relies on the rows being in page order.
        QCOMPARE(unconfirmed.back(), 299);
        auto* map = f.window->findChild<StoryMapView*>();
        map->refresh();
        QTRY_VERIFY(!map->layingOut());
        QVERIFY(map->pageReached(299));   // not greyed: not proved unreachable

        // 開く: the findings were about the scenario no longer open.
        QTemporaryDir dir;
        const QString other = dir.filePath(QStringLiteral("other.ssf"));
        QVERIFY(writeScenarioFile(ScenarioData{{u"1:"}, {u"***終了***"}}, toU16(other).c_str()));
        f.services.saveChangesAnswers.enqueue(SaveChangesAnswer::Discard);
        f.services.openPaths.enqueue(other);
        f.item("mnuopen")->trigger();
        QCOMPARE(toQString(f.window->document().scenario().currentFilePath), other);
        QVERIFY(view->rows().empty());
        QVERIFY(!view->isVisible());
    }

    void newAndTellingEditsActOnTheFindings()
    {
        RoutesFixture f(kGame);
        QVERIFY(f.search());
        RouteFindingsView* view = f.command()->view();
        // A word of a text line changes none of them.
        WindowFixture::type(f.editor(), QStringLiteral("x"));
        QVERIFY(!view->stale());
        // A command line does.
        f.window->mirror().run([&] { f.window->document().replacePageTexts({{4, u"届かない\r\n***終了***"}}); });
        QVERIFY(view->stale());
        QVERIFY(view->summary()->text().contains(QStringLiteral(u"古くなりました")));
        // Stale findings stay listed with a notice; only a new scenario empties the list.
        QVERIFY(!view->rows().empty());
        f.services.saveChangesAnswers.enqueue(SaveChangesAnswer::Discard);
        f.item("mnunew")->trigger();
        QVERIFY(view->rows().empty());
        QVERIFY(!view->isVisible());
    }
};

// The class with Q_OBJECT is declared in this .cpp file, so the moc output has to be included
// after it.
QTEST_MAIN(TestRouteSearch)
#include "test_route_search.moc"
