// The heading dialog Form8, opened by double-clicking a page list entry.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "support/window_fixture.h"

using namespace velmora::testing;

namespace {

// Runs answer on the heading dialog once it is open.
void whenDialogOpens(std::function<void(QDialog*)> answer)
{
    // The timer fires inside the event loop that the modal dialog runs, so this must be called
    // before the action that opens the dialog: that action returns only after the dialog has
    // closed. The lambda holds its own copy of answer because it runs after this function has
    // returned.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A failed check leaves only this lambda, so with no dialog open the failure is recorded
        // and answer is skipped while the test goes on.
        QVERIFY(dialog);
        answer(dialog);
    });
}

void doubleClickEntry(WindowFixture& f, int row)
{
    QListWidget* list = f.pageList();
    const QPoint at = list->visualItemRect(list->item(row)).center();
    // visualItemRect gives viewport coordinates, so the events go to the viewport and not to the
    // list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

QLineEdit* field(QDialog* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
}

void press(QDialog* dialog, const char* button)
{
    dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

} // namespace

class PageHeadingTest : public QObject {
    Q_OBJECT
private slots:
    void enteringAHeading()
    {
        WindowFixture f;
        f.retype(f.pageCount(), QStringLiteral("3"));
        // The start value is not empty, so the later check for an empty field also proves that the
        // dialog opened and the answer ran.
        QString shown = QStringLiteral("unset");
        whenDialogOpens([&](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("見出しの設定"));
            shown = field(dialog)->text();
            WindowFixture::type(field(dialog), QStringLiteral("Opening"));
            press(dialog, "Command1");
        });
        doubleClickEntry(f, 2);
        QCOMPARE(shown, QString());
        QCOMPARE(f.pageList()->item(2)->text(), QStringLiteral("3:Opening"));
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("3"));
    }

    void aHeadingWithAColonOpensWhole()
    {
        WindowFixture f;
        f.retype(f.pageCount(), QStringLiteral("2"));
        whenDialogOpens([](QDialog* dialog) {
            WindowFixture::type(field(dialog), QStringLiteral("第1章:出会い"));
            QTest::keyClick(field(dialog), Qt::Key_Return);   // 決定 is the default button
        });
        doubleClickEntry(f, 1);
        // The entry is number, colon, heading, so this one holds two colons; reopening must cut at
        // the first, as a cut at the last would give only 出会い.
        QCOMPARE(f.pageList()->item(1)->text(), QStringLiteral("2:第1章:出会い"));
        QString shown;
        whenDialogOpens([&](QDialog* dialog) {
            shown = field(dialog)->text();
            press(dialog, "Command2");
        });
        doubleClickEntry(f, 1);
        QCOMPARE(shown, QStringLiteral("第1章:出会い"));
        QCOMPARE(f.pageList()->item(1)->text(), QStringLiteral("2:第1章:出会い"));
    }

    void enterOnTheListOpensTheDialog()
    {
        WindowFixture f;
        f.clickEntry(0);
        whenDialogOpens([](QDialog* dialog) {
            WindowFixture::type(field(dialog), QStringLiteral("鍵"));
            press(dialog, "Command1");
        });
        QTest::keyClick(f.pageList(), Qt::Key_Return);
        QCOMPARE(f.pageList()->item(0)->text(), QStringLiteral("1:鍵"));
    }

    void anEmptyHeadingIsRefused()
    {
        WindowFixture f;
        bool stayedOpen = false;
        whenDialogOpens([&](QDialog* dialog) {
            press(dialog, "Command1");
            // Read right after the click, while a refused heading still has the dialog up. The
            // reject that follows ends the modal loop, without which doubleClickEntry would not
            // return.
            stayedOpen = dialog->isVisible();
            dialog->reject();
        });
        doubleClickEntry(f, 0);
        QVERIFY(stayedOpen);
        QCOMPARE(f.pageList()->item(0)->text(), QStringLiteral("1:"));
        QVERIFY(!f.window->document().isModified());
    }
};

QTEST_MAIN(PageHeadingTest)
#include "test_page_headings.moc"
