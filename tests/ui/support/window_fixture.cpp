/*
 * Shows a main window and lets tests read and operate it through its controls. The controls are
 * looked up by object name on each call, and the lookup gives null if no child has that name and
 * type; the helpers built on them use the result unchecked. The services are declared before the
 * window, so they exist before it and outlive it.
 */
#include "support/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

namespace velmora::testing {

WindowFixture::WindowFixture()
{
    window->show();
    // Only warns, so a test still runs when the window is not exposed.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the main window was not exposed");
}

QPlainTextEdit* WindowFixture::editor() const
{
    return window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
}

QLineEdit* WindowFixture::pageNumber() const
{
    return window->findChild<QLineEdit*>(QStringLiteral("Text2"));
}

QLineEdit* WindowFixture::pageCount() const
{
    return window->findChild<QLineEdit*>(QStringLiteral("Text4"));
}

QListWidget* WindowFixture::pageList() const
{
    return window->findChild<QListWidget*>(QStringLiteral("List1"));
}

QAction* WindowFixture::item(const char* name) const
{
    return window->findChild<QAction*>(QString::fromLatin1(name));
}

QStringList WindowFixture::entries() const
{
    QStringList texts;
    for (int i = 0; i < pageList()->count(); ++i)
        texts.append(pageList()->item(i)->text());
    return texts;
}

QString WindowFixture::editorText() const
{
    return editor()->toPlainText();
}

int WindowFixture::selectedRow() const
{
    const QList<QListWidgetItem*> items = pageList()->selectedItems();
    return items.isEmpty() ? -1 : pageList()->row(items.first());
}

void WindowFixture::type(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        // ASCII goes through QTest as a real key. Others, such as あ (U+3042), are sent as key
        // events that carry only text.
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void WindowFixture::retype(QLineEdit* box, const QString& text) const
{
    box->setFocus();
    // With the old text selected, the first key replaces it. An empty text types nothing and
    // leaves the box as it was.
    box->selectAll();
    type(box, text);
}

void WindowFixture::clickEntry(int row) const
{
    QListWidget* list = pageList();
    // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
    // list. The row must exist and be scrolled into view.
    const QRect place = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
}

} // namespace velmora::testing
