// Every control that takes the focus in the main window, its docks and every
// window and dialog its menus open has an accessible name, as a screen
// reader reads it through Qt's accessibility interfaces (the same ones the
// AT-SPI bridge hands on). Each menu item is chosen in turn; a dialog it
// opens is walked while open, then dismissed; windows and docks it shows are
// walked after.
#include <QAccessible>
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "support/window_fixture.h"
#include "ui/play/play_commands.h"
#include "ui/play/play_runner.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// The focusable controls of top without a name, described for the failure.
QStringList nameless(QWidget* top)
{
    QStringList found;
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(top) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        const QString name = face ? face->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty()) {
            QString path;
            for (QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
                path += QStringLiteral(" < %1 %2").arg(QString::fromLatin1(p->metaObject()->className()), p->objectName());
            found.append(QStringLiteral("%1 %2%3 (in 「%4」)")
                             .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), path,
                                  top->windowTitle()));
        }
    }
    return found;
}

void collect(QMenu* menu, QList<QPointer<QAction>>& items)
{
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (action->menu())
            collect(action->menu(), items);
        else
            items.append(action);
    }
}

} // namespace

class AccessibleNamesTest : public QObject {
    Q_OBJECT
private slots:
    void everyFocusableControlHasAName()
    {
        WindowFixture f;
        if (auto* play = f.window->findChild<PlayCommands*>())
            play->setOptions(PlayWindowOptions{.silent = true, .virtualClock = true});
        QWidget::setTabOrder(f.editor(), f.pageNumber());
        WindowFixture::type(f.editor(), QStringLiteral("一行目\r***選択肢X2***\r***選択肢：1->1***\r***選択肢：2->1***"));
        QStringList problems = nameless(f.window.get());

        // Menus rebuilt as items are chosen (recent files) drop their items.
        QList<QPointer<QAction>> items;
        for (QAction* top : f.window->menuBar()->actions())
            if (top->menu())
                collect(top->menu(), items);
        // Items that end the program or only ask through the scripted boxes.
        const QStringList skipped = {QStringLiteral("mnuend")};
        QStringList walked;
        for (const QPointer<QAction>& item : items) {
            if (!item || skipped.contains(item->objectName()) || !item->isEnabled())
                continue;
            // A modal dialog the item opens is walked and dismissed while its
            // exec() runs; nested ones (a picker from a dialog) too.
            QTimer poll;
            poll.setInterval(20);
            connect(&poll, &QTimer::timeout, this, [&] {
                if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    problems += nameless(modal);
                    walked.append(modal->windowTitle());
                    modal->reject();
                }
            });
            poll.start();
            item->trigger();
            QTest::qWait(30);
            poll.stop();
            // Windows and docks it left open.
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top == f.window.get() || !top->isVisible() || qobject_cast<QMenu*>(top))
                    continue;
                problems += nameless(top);
                walked.append(top->windowTitle());
                top->close();
            }
            problems += nameless(f.window.get());
            for (QDockWidget* dock : f.window->findChildren<QDockWidget*>())
                dock->hide();
        }
        problems.removeDuplicates();
        QVERIFY2(walked.size() >= 15, qPrintable(walked.join(QStringLiteral(" / "))));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
    }
};

QTEST_MAIN(AccessibleNamesTest)
#include "test_accessible_names.moc"
