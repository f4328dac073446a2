// The side panel while the sample plays: variables after a calculation, an
// edited variable changing a later condition, quick saves with their files
// and the save dialog, pause / one statement / continue / from the start, and
// a runtime error with its link.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include "support/play_fixture.h"
#include "ui/play/play_panel.h"
#include "ui/play/play_screen.h"
#include "ui/play/play_variable_table.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// The sample prints this line on page 4 only when D.0 is 1 there, so its presence shows which way
// the condition went.
const QString MapText = QStringLiteral("地図を手に、少女は次の旅を思い描いた。");

// Looks through all buttons below the panel for an exact accessible name and gives null when none
// has it, so callers check the result before they use it.
QPushButton* panelButton(const PlayFixture& f, const QString& name)
{
    for (auto* button : f.window->panel()->findChildren<QPushButton*>())
        if (button->accessibleName() == name)
            return button;
    return nullptr;
}

// Starts the sample and goes to its choice.
bool toTheChoice(PlayFixture& f)
{
    // The order matters: each step runs only when the one before it succeeded. The two spaces pass
    // the pause and the pseudo page break of page 1, and the game then waits at the choice.
    return f.open(f.game.samplePages()) && f.startInWindow() && f.tap(Qt::Key_Space) && f.tap(Qt::Key_Space);
}

// Types into the value cell of a variable as the player would: the cell's
// editor opens (as on a double click), Return puts the value into the game.
void typeValue(PlayFixture& f, const QString& name, const QString& value)
{
    PlayVariableTable* table = f.window->panel()->variables();
    // Column 1 holds the value. The row is looked up by name, so the order of the variables in the
    // table does not matter.
    QTableWidgetItem* cell = table->item(table->rowOf(name), 1);
    table->setCurrentItem(cell);
    table->editItem(cell);
    // The open editor is a child of the table's viewport, and its presence shows that the cell
    // really went into editing.
    QWidget* editor = table->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    // Selecting everything first makes the typed text replace the old value: typing 1 over 0 gives
    // 1, not 01.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, value);
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace

// Each test builds its own PlayFixture, so no variable, save file or shown box carries over from
// one to the next. Keys go to the game screen and clicks to the panel's buttons; the results are
// then read from the runner, the panel's widgets and the recorded message boxes. The QTRY checks
// and waitFor cover results that may arrive only after the key or click has returned.
class TestPlayPanel : public QObject {
    Q_OBJECT

private slots:
    void variablesAfterACalculation()
    {
        PlayFixture f;
        QVERIFY(toTheChoice(f));
        // The values before the choice, so that the 1 found later can only come from the
        // calculation behind it.
        QCOMPARE(f.variable(QStringLiteral("D.0")), QStringLiteral("0"));
        QCOMPARE(f.variable(QStringLiteral("Number")), QStringLiteral("2"));
        QVERIFY(f.tap(Qt::Key_1));   // 森: D.0=D.0+1
        QCOMPARE(f.runner().origin().page, 2);
        QCOMPARE(f.variable(QStringLiteral("D.0")), QStringLiteral("1"));
        QCOMPARE(f.variable(QStringLiteral("GoPage")), QStringLiteral("1"));
        // A variable the calculation does not name keeps its 0.
        QCOMPARE(f.variable(QStringLiteral("D.99")), QStringLiteral("0"));
        QCOMPARE(f.variable(QStringLiteral("LastDrawMaterial")), QStringLiteral("forest.bmp"));
    }

    void editedVariableChangesALaterCondition_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("shown");
        // An empty text means that the cell is not edited at all. In the third row x is typed but
        // not taken, so D.0 stays 0 and the later page reads as if nothing had been typed.
        QTest::newRow("left alone") << QString() << false;
        QTest::newRow("set to 1") << QStringLiteral("1") << true;
        QTest::newRow("refused") << QStringLiteral("x") << false;
    }

    void editedVariableChangesALaterCondition()
    {
        QFETCH(QString, typed);
        QFETCH(bool, shown);
        PlayFixture f;
        QVERIFY(toTheChoice(f));
        QVERIFY(f.tap(Qt::Key_2));   // 町: saves town.dat, then waits
        QCOMPARE(f.runner().origin().page, 3);
        if (!typed.isEmpty())
            typeValue(f, QStringLiteral("D.0"), typed);
        // The table hands the typed value over once the editor has closed.
        QTRY_COMPARE(f.variable(QStringLiteral("D.0")), shown ? QStringLiteral("1") : QStringLiteral("0"));
        // The editor has to be gone before the next key, so that the space belongs to the game and
        // not to the cell.
        QTRY_VERIFY(!f.window->panel()->variables()->findChild<QLineEdit*>());
        QVERIFY(f.tap(Qt::Key_Space));
        QCOMPARE(f.runner().origin().page, 4);
        // The condition on page 4 sees the edited value: with D.0 at 1 the map line is printed,
        // with 0 it is left out.
        QCOMPARE(f.runner().printed().contains(MapText), shown);
        // The closing line comes either way, so the condition skips the map line alone and not the
        // rest of the page.
        QCOMPARE(f.runner().printed().last(), QStringLiteral("おしまい。"));
        QTest::keyClick(f.window->screen(), Qt::Key_Space);
        QVERIFY(f.waitFor(PlayState::Ended));
    }

    void quickSaveWritesItsFileAndSaysSo()
    {
        PlayFixture f;
        QVERIFY(toTheChoice(f));
        QListWidget* saves = f.window->panel()->quickSaves();
        // Brings the list up to date before its first reading. After the save below, the text has
        // to change without such a call.
        f.window->panel()->refresh();
        QCOMPARE(saves->item(0)->text(), QStringLiteral("F1: quick1.dat（未保存）"));
        // The second key has no save file in this sample, and its row says so instead of naming
        // one.
        QCOMPARE(saves->item(1)->text(), QStringLiteral("F2: （使用しない）"));
        QTest::keyClick(f.window->screen(), Qt::Key_F1);
        // The file is looked for on disk, not only in the list, so a message without a written
        // file would fail here.
        QTRY_VERIFY(QFile::exists(f.game.path(QStringLiteral("quick1.dat"))));
        QTRY_COMPARE(f.services.of(ShownBox::Message).size(), 1);
        QCOMPARE(f.services.of(ShownBox::Message)[0].text, QStringLiteral("セーブしました。"));
        QCOMPARE(f.services.of(ShownBox::Message)[0].title, QStringLiteral("セーブ"));
        QTRY_COMPARE(saves->item(0)->text(), QStringLiteral("F1: quick1.dat（保存あり）"));
        QVERIFY(f.waitFor(PlayState::WaitingForKey));   // still at the choice
        // The quick save has not used up the choice: key 1 still leads to page 2.
        QVERIFY(f.tap(Qt::Key_1));
        QCOMPARE(f.runner().origin().page, 2);
    }

    void pauseStepContinueAndRestart()
    {
        PlayFixture f;
        QVERIFY(toTheChoice(f));
        QPushButton* pause = panelButton(f, QStringLiteral("一時停止"));
        QPushButton* step = panelButton(f, QStringLiteral("1文実行"));
        QPushButton* resume = panelButton(f, QStringLiteral("続行"));
        QVERIFY(pause && step && resume);
        // A single statement can be run only from a pause, so the button is off while the game
        // waits for a key.
        QVERIFY(!step->isEnabled());
        QTest::mouseClick(pause, Qt::LeftButton);
        QCOMPARE(f.runner().state(), PlayState::Paused);
        QVERIFY(step->isEnabled() && resume->isEnabled() && !pause->isEnabled());
        QVERIFY(f.window->panel()->placeLabel()->text().contains(QStringLiteral("一時停止中")));
        // Taken while paused, when the engine stands still, so the difference below counts just
        // the two clicks.
        std::int64_t steps = f.runner().engine().steps();
        QTest::mouseClick(step, Qt::LeftButton);
        QTest::mouseClick(step, Qt::LeftButton);
        // One click runs exactly one statement, and the game is paused again after each.
        QCOMPARE(f.runner().engine().steps(), steps + 2);
        QCOMPARE(f.runner().state(), PlayState::Paused);
        QTest::mouseClick(resume, Qt::LeftButton);
        // The two steps have not lost the choice: after continuing, the game comes back to waiting
        // for its key.
        QVERIFY(f.waitFor(PlayState::WaitingForKey));
        QVERIFY(f.tap(Qt::Key_1));
        QCOMPARE(f.runner().origin().page, 2);

        // Choice 1 has just raised D.0 to 1, so the 0 at the end shows that starting over also
        // resets the variables. The start-up window has to be passed again first.
        QTest::mouseClick(panelButton(f, QStringLiteral("最初から")), Qt::LeftButton);
        QVERIFY(f.startInWindow());
        QCOMPARE(f.runner().origin().page, 1);
        QCOMPARE(f.variable(QStringLiteral("D.0")), QStringLiteral("0"));
    }

    void runtimeErrorLinksToItsPageAndLine()
    {
        PlayFixture f;
        QVERIFY(f.open(pagesOf({u"一ページ目\r\n***ページ移動：2***\r\n",
                                u"二ページ目\r\n***背景画像：missing.bmp；640X480***\r\n***一時停止***\r\n"})));
        QVERIFY(f.waitFor(PlayState::WaitingForButton));
        // The start-up button is clicked directly because this run ends in Failed and never
        // reaches a wait for a key.
        QVERIFY(f.clickButton(QStringLiteral("ウインドウ")));
        QVERIFY(f.waitFor(PlayState::Failed));
        QLabel* error = f.window->panel()->errorLabel();
        QVERIFY(error->isVisible());
        QVERIFY(error->text().contains(QStringLiteral("ページ 2 の 2 行目")));
        QVERIFY(error->text().contains(QStringLiteral("missing.bmp")));
        // Takes the link target out of the label's own text, so the test follows the link the
        // panel wrote and does not repeat its format.
        auto link = QRegularExpression(QStringLiteral("href=\"([^\"]+)\"")).match(error->text());
        QVERIFY(link.hasMatch());
        // The spy has to exist before the signal is sent, as it records only what comes after its
        // creation.
        QSignalSpy asked(f.window.data(), &PlayWindow::errorPlaceRequested);
        // Stands for a click on the link, without having to find where the text lies on screen.
        emit error->linkActivated(link.captured(1));
        QCOMPARE(asked.size(), 1);
        // Page and line arrive as two numbers, the same 2 and 2 that the text shows.
        QCOMPARE(asked[0], (QList<QVariant>{2, 2}));
    }
};

QTEST_MAIN(TestPlayPanel)
#include "test_play_panel.moc"
