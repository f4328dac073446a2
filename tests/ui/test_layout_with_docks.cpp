// Panels docked beside the controls take their room from the controls' area:
// the layout rule then places the bottom bar's page count inside what is left.
#include <QAction>
#include <QDockWidget>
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
};

QTEST_MAIN(LayoutWithDocksTest)
#include "test_layout_with_docks.moc"
