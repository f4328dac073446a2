// Journeys in the editor: recording the keys played in the play-test window,
// checking every journey from the ツール menu, and journeys following the
// pages when they are restructured.
#include <QPushButton>
#include <QTreeWidget>
#include <QTemporaryDir>

#include "core/files/journey_file.h"
#include "support/dialog_test_support.h"
#include "support/window_fixture.h"
#include "ui/app/qt_text.h"
#include "ui/play/play_screen.h"
#include "ui/editor/document_mirror.h"
#include "ui/play/journey_check_dialog.h"
#include "ui/play/journey_commands.h"
#include "ui/play/play_commands.h"
#include "ui/play/play_runner.h"

using namespace velmora;
using velmora::testing::ShownBox;
using velmora::testing::WindowFixture;

namespace {

// A window holding a small three-page scenario that has a path in a temporary folder. The two
// callbacks stand in for the name prompt and the report dialog, so a test can record and check
// journeys without a modal window opening.
struct JourneyFixture : WindowFixture {
    QTemporaryDir dir;
    JourneyFixture()
    {
        // Page 1 branches: choice 1 leads to page 2 and choice 2 to page 3. Page 2 has a pause and
        // an end, page 3 just an end, so the journeys below give them two SPACE keys and one.
        ScenarioData data{{u"1:", u"2:", u"3:"},
                          {u"森\r\n***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***",
                           u"小屋\r\n***一時停止***\r\n***終了***", u"川\r\n***終了***"}};
        // The path passed here is what makes the scenario count as saved. The fixture itself does
        // not write game.ssf.
        window->mirror().run([&] { window->document().loadScenario(data, toU16(path())); });
        // nextName is read when the prompt would appear, so a test can change it between two
        // recordings.
        commands()->setNameAsker([this] { return std::optional<QString>(nextName); });
        commands()->setReportShower([this](const QString& text, bool match) {
            report = text;
            allMatch = match;
        });
    }
    QString path() const { return dir.filePath(QStringLiteral("game.ssf")); }
    std::filesystem::path journeyPath() const { return journeyPathFor(std::filesystem::path(toU16(path()))); }
    JourneyCommands* commands() const { return window->findChild<JourneyCommands*>(QStringLiteral("journeyCommands")); }
    // A file that is absent or unreadable gives an empty list, so check the size, or record
    // successfully, before indexing the result.
    std::vector<Journey> journeys() const { return readJourneyFile(journeyPath()).value_or(std::vector<Journey>{}); }

    QString nextName = QStringLiteral(u"小屋へ");
    QString report;
    bool allMatch = false;
};

} // namespace

class TestJourneys : public QObject {
    Q_OBJECT
private slots:
    void thePlayTestRecordsTheKeysPlayed()
    {
        JourneyFixture f;
        auto* play = f.window->findChild<PlayCommands*>(QStringLiteral("playCommands"));
        play->setOptions(PlayWindowOptions{1, 1, true, true, 0, {}});
        play->playFromStart();
        PlayWindow* w = play->playWindow();
        QVERIFY(w);
        // Play advances in the event loop, so each state is waited for, up to five seconds, before
        // the next input is sent.
        QTRY_COMPARE_WITH_TIMEOUT(w->runner().state(), PlayState::WaitingForButton, 5000);
        w->runner().chooseButton(1);   // ウインドウ
        QTRY_COMPARE_WITH_TIMEOUT(w->runner().state(), PlayState::WaitingForKey, 5000);
        QTest::keyClick(w->screen(), Qt::Key_1);
        // The keys are waited for before the state: the runner was already in WaitingForKey when
        // the key was sent, so the state alone could match before the key had been taken.
        QTRY_COMPARE_WITH_TIMEOUT(w->runner().keysPlayed(), QStringList{QStringLiteral("1")}, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(w->runner().state(), PlayState::WaitingForKey, 5000);
        QTest::mouseClick(w->recordButton(), Qt::LeftButton);
        // Read back from the journey file, so this checks what was stored and not just what the
        // play window holds.
        auto journeys = f.journeys();
        QCOMPARE(journeys.size(), std::size_t{1});
        QCOMPARE(journeys[0].name, std::u16string(u"小屋へ"));
        QCOMPARE(journeys[0].keys, std::u16string(u"1"));
        QVERIFY(std::find(journeys[0].transcript.begin(), journeys[0].transcript.end(), u"文章: 小屋") !=
                journeys[0].transcript.end());
        QVERIFY(f.services.of(ShownBox::Message).last().text.contains(QStringLiteral(u"道「小屋へ」を記録しました")));
        w->close();
    }

    void checkingShowsTheDiffOfAChangedJourney()
    {
        JourneyFixture f;
        // Key 1 takes the branch to page 2, and the two SPACE keys match its pause and its end.
        f.commands()->record(1, {QStringLiteral("1"), QStringLiteral("SPACE"), QStringLiteral("SPACE")});
        f.nextName = QStringLiteral(u"川へ");
        f.commands()->record(1, {QStringLiteral("2"), QStringLiteral("SPACE")});
        QCOMPARE(f.journeys().size(), std::size_t{2});
        f.item("toolsCheckJourneys")->trigger();
        QVERIFY(f.allMatch);
        QVERIFY(f.report.endsWith(QStringLiteral(u"道 2 本: 記録と同じ 2、違う 0")));
        // Entries count from 0, so this opens page 2, the one the first journey visits and the
        // second does not. That is why the last report has one journey the same and one different.
        f.clickEntry(1);
        f.editor()->setPlainText(QStringLiteral(u"古い小屋\n***一時停止***\n***終了***"));
        f.item("toolsCheckJourneys")->trigger();
        QVERIFY(!f.allMatch);
        QVERIFY(f.report.contains(QStringLiteral(u"道「小屋へ」: 表示が記録と違います")));
        // As in a text diff, "-" marks the recorded line and "+" the line shown now.
        QVERIFY(f.report.contains(QStringLiteral(u"\n-文章: 小屋\n+文章: 古い小屋\n")));
        QVERIFY(f.report.endsWith(QStringLiteral(u"道 2 本: 記録と同じ 1、違う 1")));
    }

    // Through the window's own dialog: the lines as recorded and as shown
    // now, the record updated (and taken back), and the page shown.
    void theCheckShowsTheChangeReadablyAndOffersAWayForward()
    {
        JourneyFixture f;
        // Without a report shower the check opens the window's own dialog, which this test is
        // about.
        f.commands()->setReportShower(nullptr);
        f.commands()->record(1, {QStringLiteral("1"), QStringLiteral("SPACE"), QStringLiteral("SPACE")});
        f.clickEntry(1);
        f.editor()->setPlainText(QStringLiteral(u"古い小屋\n***一時停止***\n***終了***"));
        // Back to page 1, so that the jump made by goToButton to page 2 can be observed.
        f.clickEntry(0);
        // The checks in the handler run just if a dialog appears. Without this flag the test would
        // pass when none did.
        bool seen = false;
        velmora::test::whenModal([&](QDialog* shown) {
            auto* dialog = qobject_cast<JourneyCheckDialog*>(shown);
            QVERIFY(dialog);
            seen = true;
            QTreeWidgetItem* journey = dialog->list()->topLevelItem(0);
            QCOMPARE(journey->text(0), QStringLiteral(u"道「小屋へ」: 表示が記録と違います"));
            QStringList rows;
            for (int k = 0; k < journey->childCount(); ++k)
                rows << journey->child(k)->text(0);
            // Unchanged transcript lines are left out: the one altered line gives two rows, as
            // recorded and as it is now.
            QCOMPARE(rows, (QStringList{QStringLiteral(u"記録: 文章: 小屋"), QStringLiteral(u"いま: 文章: 古い小屋")}));
            QVERIFY(!dialog->undoButton()->isEnabled());
            dialog->goToButton()->click();
            QCOMPARE(f.pageNumber()->text(), QStringLiteral("2"));
            // Reads the journey file again at each call, so the update and its undo are checked on
            // disk. The count must be exactly one, which also catches a line added twice.
            auto shows = [&](const char16_t* line) {
                const auto transcript = f.journeys()[0].transcript;
                return std::count(transcript.begin(), transcript.end(), std::u16string(line)) == 1;
            };
            dialog->updateButton()->click();
            QVERIFY(shows(u"文章: 古い小屋"));
            QVERIFY(!dialog->updateButton()->isEnabled());
            dialog->undoButton()->click();
            QVERIFY(shows(u"文章: 小屋"));
            // Updated a second time after the undo, because the check after the dialog closes
            // expects the new text to be on record. Closing with reject() does not take the update
            // back.
            dialog->updateButton()->click();
            dialog->reject();
        });
        f.item("toolsCheckJourneys")->trigger();
        QVERIFY(seen);
        // Updated, the journey passes.
        f.commands()->setReportShower([&](const QString& text, bool match) {
            f.report = text;
            f.allMatch = match;
        });
        f.item("toolsCheckJourneys")->trigger();
        QVERIFY2(f.allMatch, qPrintable(f.report));
    }

    void restructuringRenumbersTheJourneysAndTheyStillPass()
    {
        JourneyFixture f;
        f.commands()->record(1, {QStringLiteral("1"), QStringLiteral("SPACE"), QStringLiteral("SPACE")});
        f.clickEntry(1);
        // The new page goes in before page 2, so the hut becomes page 3. The choice on page 1 and
        // the stored transcript must both follow, or the check below would report a difference.
        f.item("toolsInsertPageBefore")->trigger();
        QCOMPARE(f.entries().size(), 4);
        auto after = f.journeys();
        QVERIFY(std::find(after[0].transcript.begin(), after[0].transcript.end(), u"ページ 3") != after[0].transcript.end());
        f.item("toolsCheckJourneys")->trigger();
        QVERIFY2(f.allMatch, qPrintable(f.report));
        f.item("editUndo")->trigger();   // the history's undo takes the restructuring back
        QCOMPARE(f.entries().size(), 3);
        // The undo has to reach the journey file as well as the scenario: the transcript names
        // page 2 again.
        auto back = f.journeys();
        QVERIFY(std::find(back[0].transcript.begin(), back[0].transcript.end(), u"ページ 2") != back[0].transcript.end());
        f.item("toolsCheckJourneys")->trigger();
        QVERIFY2(f.allMatch, qPrintable(f.report));
    }

    void anUnsavedScenarioCannotRecord()
    {
        // A plain WindowFixture has no scenario path, and the place of the journey file is derived
        // from that path, so record can do no more than say so.
        WindowFixture f;
        auto* commands = f.window->findChild<JourneyCommands*>(QStringLiteral("journeyCommands"));
        commands->record(1, {QStringLiteral("SPACE")});
        QCOMPARE(f.services.of(ShownBox::Message).size(), 1);
        QVERIFY(f.services.of(ShownBox::Message)[0].text.contains(QStringLiteral(u"先にシナリオを保存してください")));
    }
};

QTEST_MAIN(TestJourneys)
#include "test_journeys.moc"
