// Panels docked beside the controls take their room from the controls' area:
// the layout rule then places the bottom bar's page count inside what is left.
#include <QAction>
#include <QDockWidget>
#include <QScreen>
#include <QTest>

#include "support/window_fixture.h"

using namespace velmora;
using namespace velmora::testing;

class LayoutWithDocksTest : public QObject {
    Q_OBJECT
private slots:
    void pageCountStaysVisibleBesideADockedMap()
    {
        WindowFixture f;
        f.window->resize(900, 500);
        QCoreApplication::processEvents();
        QAction* mapItem = f.window->findChild<QAction*>(QStringLiteral("toolsStoryMap"));
        QVERIFY(mapItem);
        mapItem->trigger();
        QCoreApplication::processEvents();
        auto* dock = f.window->findChild<QDockWidget*>(QStringLiteral("storymap"));
        QVERIFY(dock && dock->isVisible() && !dock->isFloating());

        QWidget* client = f.window->centralWidget();
        QVERIFY(client->width() < f.window->width() - 100);
        const QRect box = f.pageCount()->geometry();
        const QWidget* bar = f.pageCount()->parentWidget();
        QVERIFY2(bar->geometry().right() <= client->width(), "the bottom bar runs under the dock");
        QVERIFY2(bar->x() + box.right() <= client->width(), "the page count is under the dock");
        QVERIFY(f.editor()->geometry().right() <= client->width());
    }

    void aDockOpenedAtTheDesignedSizeLeavesTheEditorItsRoom()
    {
        // At the designed size the map alone is wider than the client area;
        // the window grows by the room the dock takes and gives it back.
        WindowFixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QWidget* client = f.window->centralWidget();
        const QSize before = f.window->size();
        const int clientWidth = client->width();
        const int editorWidth = f.editor()->width();
        QAction* mapItem = f.window->findChild<QAction*>(QStringLiteral("toolsStoryMap"));
        mapItem->trigger();
        auto* dock = f.window->findChild<QDockWidget*>(QStringLiteral("storymap"));
        QTRY_VERIFY(f.window->width() > before.width());
        const int screenWidth = f.window->screen()->availableGeometry().width();
        // The dock takes the width it asks for; the controls get back what
        // the window could grow by, never less than their minimum.
        QVERIFY2(client->width() == clientWidth || f.window->frameGeometry().width() == screenWidth
                     || client->width() == client->minimumWidth(),
                 "the window stopped growing before the screen's edge");
        QVERIFY(client->width() > clientWidth / 2);
        QVERIFY(f.editor()->width() > editorWidth / 3);
        QVERIFY(f.editor()->geometry().right() <= client->width());
        QVERIFY(dock->isVisible() && !dock->isFloating());

        // The where-from list shares the dock's column: no more room needed.
        const int widthWithMap = f.window->width();
        f.window->findChild<QAction*>(QStringLiteral("toolsWhereFrom"))->trigger();
        QTest::qWait(50);
        QCOMPARE(f.window->width(), widthWithMap);

        f.window->findChild<QAction*>(QStringLiteral("toolsWhereFrom"))->trigger();
        mapItem->trigger();
        QTRY_COMPARE(f.window->size(), before);
        QCOMPARE(client->width(), clientWidth);
    }
};

QTEST_MAIN(LayoutWithDocksTest)
#include "test_layout_with_docks.moc"
