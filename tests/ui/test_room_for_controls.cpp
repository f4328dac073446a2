// The editor and the page list keep room for five lines of text whatever the
// docks hold, and docks never make the window wider or taller than the
// screen: on a 1280 × 960 screen with the story map, the where-from list, the
// preview and the problems panel docked at once.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <QSignalSpy>

#include "support/window_fixture.h"
#include "ui/aids/route_findings_view.h"
#include "ui/aids/route_search_command.h"
#include "ui/editor/document_mirror.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

void showDock(WindowFixture& f, const char* item, const char* dock)
{
    QAction* action = f.item(item);
    QVERIFY2(action, item);
    if (!action->isChecked())
        action->trigger();
    auto* d = f.window->findChild<QDockWidget*>(QString::fromLatin1(dock));
    QVERIFY2(d, dock);
    QTRY_VERIFY(d->isVisible());
}

int lines(const QPlainTextEdit* editor)
{
    return editor->viewport()->height() / editor->fontMetrics().lineSpacing();
}

int rows(const QListWidget* list)
{
    return list->viewport()->height() / list->fontMetrics().lineSpacing();
}

} // namespace

class RoomForControlsTest : public QObject {
    Q_OBJECT
private slots:
    void everyDockAtOnceStaysOnTheScreen()
    {
        WindowFixture f;
        const QRect screen = f.window->screen()->availableGeometry();
        QCOMPARE(screen.size(), QSize(1280, 960));
        f.window->move(screen.center() - f.window->rect().center());
        for (auto [item, dock] : {std::pair{"toolsStoryMap", "storymap"}, std::pair{"toolsWhereFrom", "wherefrom"},
                                  std::pair{"toolsPreview", "previewDock"}, std::pair{"toolsProblems", "problemsPanel"}}) {
            showDock(f, item, dock);
            QTest::qWait(20);
        }
        QTest::qWait(100);
        const QRect frame = f.window->frameGeometry();
        QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("window %1,%2 %3×%4 on a screen of %5×%6")
                                                        .arg(frame.x()).arg(frame.y()).arg(frame.width())
                                                        .arg(frame.height()).arg(screen.width()).arg(screen.height())));
        QVERIFY(f.window->minimumSizeHint().width() <= screen.width());
        // Every button of the map shows its whole caption.
        for (const QPushButton* button : f.window->findChild<QDockWidget*>(QStringLiteral("storymap"))
                                             ->findChildren<QPushButton*>()) {
            if (button->isVisibleTo(f.window.get()))
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        }
        QVERIFY2(lines(f.editor()) >= 5, qPrintable(QString::number(lines(f.editor()))));
        QVERIFY2(rows(f.pageList()) >= 5, qPrintable(QString::number(rows(f.pageList()))));
    }

    void findingsArrivingInADockedPanelLeaveTheEditorItsLines()
    {
        WindowFixture f;
        ScenarioData data{{u"1:", u"2:", u"3:"},
                          {u"森\r\n***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***", u"小屋\r\n***計算：Stop***",
                           u"届かない"}};
        f.window->mirror().run([&] { f.window->document().loadScenario(data, u""); });
        showDock(f, "toolsProblems", "problemsPanel");
        auto* panel = f.window->findChild<QDockWidget*>(QStringLiteral("problemsPanel"));
        auto* routes = f.window->findChild<RouteSearchCommand*>(QStringLiteral("routeSearch"));
        QSignalSpy done(routes, &RouteSearchCommand::finished);
        f.item("toolsExploreRoutes")->trigger();
        QVERIFY(done.wait(20000));
        QTest::qWait(50);
        QVERIFY(!routes->view()->rows().empty());
        QVERIFY2(lines(f.editor()) >= 5, qPrintable(QString::number(lines(f.editor()))));
        QVERIFY2(rows(f.pageList()) >= 5, qPrintable(QString::number(rows(f.pageList()))));
        // The author drags the panel's edge up as far as it goes.
        f.window->resizeDocks({panel}, {2000}, Qt::Vertical);
        QTest::qWait(50);
        QVERIFY2(lines(f.editor()) >= 5, qPrintable(QString::number(lines(f.editor()))));
        QVERIFY(f.pageCount()->isVisible());
        // A larger font keeps five of its own lines.
        QFont big = f.editor()->font();
        big.setPointSizeF(big.pointSizeF() * 2);
        f.editor()->setFont(big);
        QApplication::sendPostedEvents();
        f.window->resizeDocks({panel}, {2000}, Qt::Vertical);
        QTest::qWait(50);
        QVERIFY2(lines(f.editor()) >= 5, qPrintable(QString::number(lines(f.editor()))));
        QVERIFY(f.window->screen()->availableGeometry().contains(f.window->frameGeometry()));
    }

    // Floated, the problems panel opens where it hides none of the window:
    // the bottom row with the page number and the page count stays in view.
    void aFloatedPanelCoversNoneOfTheWindow()
    {
        WindowFixture f;
        const QRect screen = f.window->screen()->availableGeometry();
        f.window->move(screen.left() + 100, screen.top() + 100);
        showDock(f, "toolsProblems", "problemsPanel");
        auto* panel = f.window->findChild<QDockWidget*>(QStringLiteral("problemsPanel"));
        panel->setFloating(true);
        QTRY_VERIFY(!panel->frameGeometry().intersects(f.window->frameGeometry()));
        QVERIFY(screen.contains(panel->frameGeometry()));
        QVERIFY(f.pageCount()->isVisible());
    }
};

int main(int argc, char** argv)
{
    // A screen of 1280 × 960, as the author's.
    // The platform's options are split at colons, so the file is named by a
    // path relative to the working folder (no drive letter on Windows).
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("room-screen-XXXXXX")));
    const QString config = QDir::current().relativeFilePath(dir.filePath(QStringLiteral("screen.json")));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true,
                  "screens": [{"name": "screen", "x": 0, "y": 0, "width": 1280, "height": 960,
                               "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    RoomForControlsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_room_for_controls.moc"
