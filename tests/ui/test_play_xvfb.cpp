// The real editor under Xvfb (the xcb platform): it opens the sample from a
// game folder, F5 starts the play-test, keys go to the player, and the
// player's window (screen and panel) is saved as a PNG from the screen's own
// pixels. Run on its own, the program starts itself again under xvfb-run.
// The picture goes to $VELMORA_PLAY_SCREENSHOTS (default: the working folder).
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

#include "core/files/scenario_file.h"
#include "support/play_fixture.h"
#include "ui/app/main_window.h"
#include "ui/play/play_commands.h"
#include "ui/play/play_screen.h"
#include "ui/app/qt_ui_services.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Runs in two passes of the same program: the first finds this variable unset and starts the
// program again under xvfb-run with it set, and the second runs the tests on that display. Each
// test builds its own game folder, services and main window, presses F5 in the editor and reaches
// the player through the PlayCommands object among the window's children. Input is sent only after
// a wait for the window or the runner's state, because the game advances while events are
// processed.
const char* const UnderXvfb = "VELMORA_UNDER_XVFB";

QString screenshotPath(const QString& name)
{
    QString folder = qEnvironmentVariable("VELMORA_PLAY_SCREENSHOTS", QDir::currentPath());
    // Saving an image creates no folders, so a missing one is made first; mkpath() also succeeds
    // when it already exists.
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

// The window as the screen shows it, frame included.
QImage shotOf(QWidget* window)
{
    QRect area = window->frameGeometry();
    // Window 0 stands for the whole screen, so the area is in screen coordinates and anything
    // lying over the window is in the picture too.
    return window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

// Before F5 there may be no play window, so the pointer is tested again at each poll.
bool waitForState(PlayCommands* commands, PlayState state)
{
    return QTest::qWaitFor(
        [&] { return commands->playWindow() && commands->playWindow()->runner().state() == state; }, 60000);
}

// The runner is usually already waiting for a key when this is called, so its state alone would
// end the wait at once. The count of waits taken before the click shows that the game moved on:
// from 1 it has to reach at least 2.
bool tap(PlayCommands* commands, Qt::Key key)
{
    PlayRunner& runner = commands->playWindow()->runner();
    int waits = runner.keyWaitCount();
    QTest::keyClick(commands->playWindow()->screen(), key);
    return QTest::qWaitFor(
        [&] { return runner.keyWaitCount() > waits && runner.state() == PlayState::WaitingForKey; }, 60000);
}

int rerunUnderXvfb(int argc, char** argv)
{
    // A core application needs no display, which this first pass may not have.
    QCoreApplication app(argc, argv);
    QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfbRun.isEmpty()) {
        qWarning("xvfb-run is not installed");
        return 1;
    }
    // -a picks a free display number, and -s hands the next string to the X server.
    QStringList arguments = {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1600x1200x24"),
                             QCoreApplication::applicationFilePath()};
    // The caller's own arguments, such as the name of a single test, go on to the second pass.
    arguments += QCoreApplication::arguments().mid(1);
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without this mark the second pass would start a third, and so on.
    environment.insert(QString::fromLatin1(UnderXvfb), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(xvfbRun, arguments);
    if (!run.waitForFinished(120000))
        return 1;
    // The exit code means something only after a normal exit; a crash counts as failure.
    return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : 1;
}

} // namespace

class TestPlayXvfb : public QObject {
    Q_OBJECT

private slots:
    void f5PlaysTheSampleInTheRealEditor()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        PlayGame game;
        QtUiServices services;
        MainWindow window(services);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.openFile(game.scenarioPath()));
        auto* commands = window.findChild<PlayCommands*>();
        QVERIFY(commands);

        // The shortcut works in the active window, as for the author.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_F5);
        QVERIFY(waitForState(commands, PlayState::WaitingForButton));
        PlayWindow* player = commands->playWindow();
        QVERIFY(QTest::qWaitForWindowExposed(player));
        QVERIFY(QTest::qWaitForWindowActive(player));
        // The shot is taken from the screen, not the widget, so the painted window needs a moment
        // to arrive there.
        QTest::qWait(300);
        QVERIFY(shotOf(player).save(screenshotPath(QStringLiteral("play_startup.png"))));

        // Tab from 全画面 to ウインドウ, and space presses it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(qobject_cast<QPushButton*>(QApplication::focusWidget())->text(), QStringLiteral("ウインドウ"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(waitForState(commands, PlayState::WaitingForKey));
        QTest::qWait(300);
        QVERIFY(shotOf(player).save(screenshotPath(QStringLiteral("play_page1.png"))));

        // Two spaces pass the pauses, and 2 answers the choice that leads to page 3. Each tap
        // returns only when the game waits for a key again.
        QVERIFY(tap(commands, Qt::Key_Space));
        QVERIFY(tap(commands, Qt::Key_Space));
        QVERIFY(tap(commands, Qt::Key_2));
        QCOMPARE(player->runner().origin().page, 3);
        QTest::qWait(300);
        QImage shot = shotOf(player);
        QVERIFY(shot.save(screenshotPath(QStringLiteral("play_page3.png"))));
        QVERIFY(shot.width() > 640 && shot.height() > 480);
        // Somewhere in the window the page's own colour shows.
        bool pageColour = false;
        // Every seventh pixel both ways is enough: an unbroken 7 × 7 area of the colour cannot
        // fall between the samples. Both loops end at the first hit.
        for (int y = 0; y < shot.height() && !pageColour; y += 7)
            for (int x = 0; x < shot.width() && !pageColour; x += 7)
                pageColour = shot.pixel(x, y) == qRgb(200, 220, 255);
        QVERIFY(pageColour);
        // The editor behind follows the game: page 3 with the pause line selected.
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), QStringLiteral("3"));
        QVERIFY(window.grab().save(screenshotPath(QStringLiteral("play_editor.png"))));
    }

    void runtimeErrorInThePanel()
    {
        PlayGame game;
        // The missing picture is on page 2, so the game first has to follow the move from page 1
        // before it fails.
        ScenarioData data{{u"1:", u"2:"},
                          {u"一\r\n***ページ移動：2***\r\n", u"二\r\n***背景画像：missing.bmp；640X480***\r\n"}};
        QVERIFY(writeScenarioFile(data, game.path(QStringLiteral("error.ssf")).toStdString()));
        QtUiServices services;
        MainWindow window(services);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.openFile(game.path(QStringLiteral("error.ssf"))));
        auto* commands = window.findChild<PlayCommands*>();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_F5);
        QVERIFY(waitForState(commands, PlayState::WaitingForButton));
        QVERIFY(QTest::qWaitForWindowActive(commands->playWindow()));
        // As in the test above, Tab moves to the windowed mode and space presses it; the error can
        // only come after that.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(waitForState(commands, PlayState::Failed));
        QTest::qWait(300);
        QVERIFY(shotOf(commands->playWindow()).save(screenshotPath(QStringLiteral("play_error.png"))));
    }
};

int main(int argc, char** argv)
{
    // This comes before QApplication, which under xcb ends the program when it finds no display.
    if (qEnvironmentVariableIsEmpty(UnderXvfb))
        return rerunUnderXvfb(argc, argv);
    QApplication app(argc, argv);
    TestPlayXvfb test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_play_xvfb.moc"
