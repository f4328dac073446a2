// テストプレイ (F5) and このページからテストプレイ (Shift+F5) from the editor
// window: the script made in memory, the game folder of the scenario file,
// the editor following the game, the shortest route to the current page, the
// offer when no route reaches it, a runtime error's link, and a script that
// cannot be made.
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "core/document/scenario.h"
#include "support/play_fixture.h"
#include "support/window_fixture.h"
#include "ui/editor/document_mirror.h"
#include "ui/aids/tools_menu.h"
#include "ui/play/play_commands.h"
#include "ui/play/play_panel.h"
#include "ui/play/play_screen.h"
#include "ui/app/qt_text.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Runs the editor window and the play window together and checks how each acts on the other. A
// test loads a scenario through EditorFixture, presses F5 or Shift+F5 in the editor, and waits for
// a state of the PlayRunner before it sends more input to the play screen. Results are read from
// the editor, the runner and the boxes recorded by the window fixture's services. The play window
// is null until a play command has opened it, so player() has to be checked before runner() or
// another helper that uses it.
struct EditorFixture {
    PlayGame game;
    WindowFixture f;
    // Members are initialised in the order of their declaration, so this has to stay below f, in
    // whose window the object is looked up.
    PlayCommands* commands = f.window->findChild<PlayCommands*>();

    EditorFixture() { commands->setOptions(PlayWindowOptions{.silent = true, .virtualClock = true}); }

    // Loads pages as if read from the game folder's scenario file.
    void load(const std::vector<std::u16string>& texts)
    {
        ScenarioData data;
        for (std::size_t k = 0; k < texts.size(); ++k) {
            // Entries and texts belong together by index, and the entries count from 1: index 0
            // becomes "1:", index 1 becomes "2:".
            data.entries.push_back(toU16(QString::number(k + 1)) + u":");
            data.texts.push_back(texts[k]);
        }
        std::u16string path = toU16(game.scenarioPath());
        // The lambda moves from data, which it captures by reference, so it can do its work only
        // once.
        f.window->mirror().run([&] { f.window->document().loadScenario(std::move(data), path); });
    }
    void loadSample() { QVERIFY(f.window->openFile(game.scenarioPath())); }

    PlayWindow* player() const { return commands->playWindow(); }
    PlayRunner& runner() const { return player()->runner(); }
    bool waitFor(PlayState state) const
    {
        // player() is tested first because the window may not be open yet when polling begins. The
        // result is false if the state is not reached within 60 seconds.
        return QTest::qWaitFor([&] { return player() && runner().state() == state; }, 60000);
    }
    void clickWindowButton() const
    {
        // The button is found by its caption. If there is none, nothing is clicked, and the test
        // fails at its next wait for a state.
        for (auto* button : player()->screen()->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("ウインドウ"))
                QTest::mouseClick(button, Qt::LeftButton);
    }
    // The state alone proves nothing, since the game is usually waiting for a key before the press
    // too. The wait counter must also rise, say from 3 to 4, which shows that the key was taken
    // and the next pause reached. A key that leads to no further key wait gives false after 5
    // seconds.
    bool tap(Qt::Key key) const
    {
        int waits = runner().keyWaitCount();
        QTest::keyClick(player()->screen(), key);
        return QTest::qWaitFor(
            [&] { return runner().keyWaitCount() > waits && runner().state() == PlayState::WaitingForKey; }, 5000);
    }
    QString selectedLine() const { return f.editor()->textCursor().selectedText(); }
};

} // namespace

class TestPlayCommands : public QObject {
    Q_OBJECT

private slots:
    void toolMenuEndsWithBothItems()
    {
        WindowFixture f;
        QList<QAction*> bar = f.window->menuBar()->actions();
        int tools = -1;
        for (int i = 0; i < bar.size(); ++i)
            if (bar[i]->text() == QStringLiteral("ツール(&T)"))
                tools = i;
        QVERIFY(tools >= 0);
        QCOMPARE(bar.value(tools + 1)->objectName(), QStringLiteral("mnuhelp"));
        QList<QAction*> items = bar[tools]->menu()->actions();
        // Guards the index size() - 2 below, which would be negative for a menu with fewer than
        // two items.
        QVERIFY(items.size() >= 2);
        QAction* all = items[items.size() - 2];
        QAction* page = items.last();
        QCOMPARE(all->text(), QStringLiteral("テストプレイ(&N)"));
        QCOMPARE(all->shortcut(), QKeySequence(Qt::Key_F5));
        QCOMPARE(page->text(), QStringLiteral("このページからテストプレイ(&W)"));
        QCOMPARE(page->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F5));
        // Every helper of the window finds the same menu.
        QCOMPARE(f.window->tools().menu(), bar[tools]->menu());
    }

    void f5PlaysAndTheEditorFollows()
    {
        EditorFixture e;
        e.loadSample();
        QTest::keyClick(e.f.window.get(), Qt::Key_F5);
        QVERIFY(e.player());
        QVERIFY(e.waitFor(PlayState::WaitingForButton));
        e.clickWindowButton();
        QVERIFY(e.waitFor(PlayState::WaitingForKey));
        QVERIFY(e.tap(Qt::Key_Space));
        QVERIFY(e.tap(Qt::Key_Space));
        // Choosing 2 on page 1 leads to page 3. The editor may catch up a little later than the
        // runner, so the checks below poll.
        QVERIFY(e.tap(Qt::Key_2));
        // At page 3's pause: the editor shows page 3 with that line selected.
        QTRY_COMPARE(e.f.pageNumber()->text(), QStringLiteral("3"));
        QTRY_COMPARE(e.selectedLine(), QStringLiteral("***一時停止***"));
        // Save data went to the scenario's folder.
        QVERIFY(QFile::exists(e.game.path(QStringLiteral("town.dat"))));
    }

    void shiftF5TakesTheRouteThroughTheChoice()
    {
        EditorFixture e;
        e.loadSample();
        e.f.clickEntry(2);   // page 3, reached by choosing 2 on page 1
        QTest::keyClick(e.f.window.get(), Qt::Key_F5, Qt::ShiftModifier);
        QVERIFY(e.player());
        // Unlike the F5 test, this one clicks no button and answers no choice: the run must get to
        // the pause on page 3 by itself.
        QVERIFY(e.waitFor(PlayState::WaitingForKey));
        QCOMPARE(e.runner().origin(), (ScriptLineOrigin{3, 5}));
        QStringList printed = e.runner().printed();
        QVERIFY(printed.contains(QStringLiteral("町はにぎやかで、市場には人があふれている。")));
        // A text from off the route must be absent, or the run would have passed through a page it
        // did not need.
        QVERIFY(!printed.contains(QStringLiteral("森の奥で、古い地図を見つけた。")));
        // What page 1 set is there, as for a player.
        QCOMPARE(e.runner().engine().intVariable("QuickSave1"), std::optional<std::int32_t>(1));
        QCOMPARE(e.runner().engine().intVariable("GoPage"), std::optional<std::int32_t>(2));
        QVERIFY(e.f.services.shown.isEmpty());
    }

    // Qt Test pairs this with the test of the same name by the _data suffix and runs that test
    // once for each row.
    void unreachablePageIsOfferedWithVariablesAtZero_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("start there") << true;
        QTest::newRow("cancel") << false;
    }

    void unreachablePageIsOfferedWithVariablesAtZero()
    {
        QFETCH(bool, accept);
        EditorFixture e;
        // Page 1 ends the game without a jump, so no route leads to page 2. Its calculation sets
        // D.1 to 5, a trace that would betray a run through page 1.
        e.load({u"***計算：D.1=5***\r\n一\r\n***一時停止***\r\n***終了***\r\n", u"二\r\n***一時停止***\r\n"});
        e.f.clickEntry(1);
        // The answer is queued before the key press, because the question comes up while the key
        // is being handled.
        e.f.services.okCancelAnswers.enqueue(accept);
        QTest::keyClick(e.f.window.get(), Qt::Key_F5, Qt::ShiftModifier);
        QList<ShownBox> asked = e.f.services.of(ShownBox::OkCancel);
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].text.contains(QStringLiteral("ページ 2 に着く道筋が見つかりませんでした")));
        QVERIFY(asked[0].text.contains(QStringLiteral("変数をすべて 0 にして")));
        // After a cancel no play window exists, so the test has to leave before the helpers below
        // use it.
        if (!accept) {
            QVERIFY(!e.player());
            return;
        }
        QVERIFY(e.player());
        QVERIFY(e.waitFor(PlayState::WaitingForButton));
        e.clickWindowButton();
        QVERIFY(e.waitFor(PlayState::WaitingForKey));
        QCOMPARE(e.runner().origin().page, 2);
        QCOMPARE(e.runner().printed(), QStringList{QStringLiteral("二")});
        // An optional holding 0 differs from an empty one, so D.1 must exist and be zero.
        QCOMPARE(e.runner().engine().intVariable("D", 1), std::optional<std::int32_t>(0));
    }

    void runtimeErrorLinkSelectsItsLine()
    {
        EditorFixture e;
        // Page 1 jumps to page 2, whose second line names a picture that is to be missing from the
        // game folder; the run stops there as Failed.
        e.load({u"一\r\n***ページ移動：2***\r\n", u"二\r\n***背景画像：missing.bmp；640X480***\r\n***一時停止***\r\n"});
        QTest::keyClick(e.f.window.get(), Qt::Key_F5);
        QVERIFY(e.waitFor(PlayState::WaitingForButton));
        e.clickWindowButton();
        QVERIFY(e.waitFor(PlayState::Failed));
        // The editor follows the game and may already show page 2; going back to page 1 first
        // makes sure that it is the link that brings it there.
        e.f.clickEntry(0);   // the author looks elsewhere meanwhile
        QLabel* error = e.player()->panel()->errorLabel();
        auto link = QRegularExpression(QStringLiteral("href=\"([^\"]+)\"")).match(error->text());
        QVERIFY(link.hasMatch());
        // The signal is emitted with the address taken from the label's text, so the test needs no
        // pixel position of the link.
        emit error->linkActivated(link.captured(1));
        QCOMPARE(e.f.pageNumber()->text(), QStringLiteral("2"));
        QCOMPARE(e.selectedLine(), QStringLiteral("***背景画像：missing.bmp；640X480***"));
    }

    void scriptThatCannotBeMadeIsReported()
    {
        EditorFixture e;
        e.load({u"一\r\n", u"二\r\n絵文字\U0001F600\r\n"});   // CP932 has no emoji
        QTest::keyClick(e.f.window.get(), Qt::Key_F5);
        // Making the script fails while the key is handled, so neither this check nor those below
        // have to wait.
        QVERIFY(!e.player());
        QList<ShownBox> shown = e.f.services.of(ShownBox::Message);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, QStringLiteral("テストプレイ"));
        // The emoji is in the second line of page 2, and the message must name both numbers,
        // counted from 1; the editor must also show that page.
        QVERIFY(shown[0].text.contains(QStringLiteral("2ページ 2行目")));
        QCOMPARE(e.f.pageNumber()->text(), QStringLiteral("2"));
    }
};

QTEST_MAIN(TestPlayCommands)
#include "test_play_commands.moc"
