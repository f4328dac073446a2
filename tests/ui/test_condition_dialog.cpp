// Form10: the condition built term by term.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "core/grammar/insertion_condition.h"
#include "ui/dialogs/condition_dialog.h"
#include "ui/app/qt_text.h"

using namespace velmora;

namespace {

// "left|sign|right|button|…": the sign's index in the list (empty: untouched),
// the button "and", "or" or "done".
QStringList steps(const char* script)
{
    // QString::split keeps empty parts by default, so an empty field still holds its place:
    // "|-1||done" gives "", "-1", "" and "done". termsJoinedByAndOr relies on this, because it
    // finds the fields by position in groups of four.
    return QString::fromUtf8(script).split(u'|');
}

} // namespace

// Each test builds its own dialog on the stack, so no terms carry over from one to the next. Where
// the terms themselves matter, they are compared as the line insertion::conditionText makes of
// them, so a change in that text breaks these tests as well as a change in the dialog.
class ConditionDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initialState();
    void termsJoinedByAndOr_data();
    void termsJoinedByAndOr();
    void cancelDiscards();
    void keyboardOnly();
};

void ConditionDialogTest::initialState()
{
    ConditionDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.objectName(), QStringLiteral("Form10"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("条件の設定"));
    QComboBox* list = dialog.operatorList();
    QVERIFY(!list->isEditable());
    QCOMPARE(list->currentIndex(), -1);
    // The order counts as much as the signs: the indexes in the scripts of termsJoinedByAndOr_data
    // point into this list, 0 for ＞ and 5 for ≠.
    const QStringList signs = {QStringLiteral("＞"), QStringLiteral("≧"), QStringLiteral("＜"),
                               QStringLiteral("≦"), QStringLiteral("＝"), QStringLiteral("≠")};
    QCOMPARE(list->count(), signs.size());
    for (int i = 0; i < signs.size(); ++i)
        QCOMPARE(list->itemText(i), signs[i]);
    QCOMPARE(dialog.doneButton()->text(), QStringLiteral("完了"));
    QVERIFY(dialog.doneButton()->isDefault());
    QCOMPARE(dialog.andButton()->text(), QStringLiteral("しかも"));
    QCOMPARE(dialog.orButton()->text(), QStringLiteral("または"));
    QVERIFY(dialog.terms().empty());
    QCOMPARE(dialog.leftBox()->accessibleName(), QStringLiteral("もしも、"));
    QCOMPARE(dialog.rightBox()->accessibleName(), QStringLiteral("だったら実行する。"));
    QVERIFY(!list->accessibleName().isEmpty());
    // The closing words stand under the row at its right end.
    QLabel* after = nullptr;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == QStringLiteral("だったら実行する。"))
            after = label;
    QVERIFY(after);
    // geometry() is relative to the parent widget, so this check and the next one compare like
    // with like only while the label and the box share a parent.
    QVERIFY(after->geometry().top() > dialog.rightBox()->geometry().bottom());
    QCOMPARE(after->geometry().right(), dialog.rightBox()->geometry().right());
    QCOMPARE(QApplication::focusWidget(), dialog.leftBox());
}

void ConditionDialogTest::termsJoinedByAndOr_data()
{
    QTest::addColumn<QStringList>("steps");   // left, sign index, right, button; repeated
    QTest::addColumn<QString>("line");
    // The line uses other signs than the list shows: index 0 gives ">" and 4 gives "=", and in the
    // next row 5 gives "!" and 1 gives "=>".
    QTest::newRow("and") << steps("A|0|1|and|B|4|2|done")
                         << QStringLiteral("***条件開始：(A>1) And (B=2)***\r\n");
    QTest::newRow("or") << steps("Flag|5|0|or|Key|1|5|done")
                        << QStringLiteral("***条件開始：(Flag!0) Or (Key=>5)***\r\n");
    QTest::newRow("empty at once") << steps("|-1||done") << QStringLiteral("***条件開始：()***\r\n");
    // The sign stays selected after しかも: the second term keeps "<".
    QTest::newRow("sign stays") << steps("a|2|1|and|b||2|done")
                                << QStringLiteral("***条件開始：(a<1) And (b<2)***\r\n");
}

void ConditionDialogTest::termsJoinedByAndOr()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, line);
    ConditionDialog dialog;
    dialog.show();
    // i stands on the first of four fields, so a script must come in whole groups of four. Eight
    // fields give passes at 0 and 4; at 8 the test 11 < 9 fails and the loop ends.
    for (int i = 0; i + 3 < steps.size() + 1; i += 4) {
        dialog.leftBox()->setText(steps[i]);
        // An empty field skips the call, so the list keeps what the previous term selected. "-1"
        // is different: it is passed on and means no selection.
        if (!steps[i + 1].isEmpty())
            dialog.operatorList()->setCurrentIndex(steps[i + 1].toInt());
        dialog.rightBox()->setText(steps[i + 2]);
        const QString button = steps[i + 3];
        QPushButton* press = button == QStringLiteral("and") ? dialog.andButton()
                             : button == QStringLiteral("or") ? dialog.orButton()
                                                               : dialog.doneButton();
        QTest::mouseClick(press, Qt::LeftButton);
        // Joining a term must leave the dialog open with both boxes empty, ready for the next
        // pass; "done" closes it, which is checked after the loop.
        if (press != dialog.doneButton()) {
            QVERIFY(dialog.isVisible());
            QVERIFY(dialog.leftBox()->text().isEmpty());
            QVERIFY(dialog.rightBox()->text().isEmpty());
        }
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(toQString(insertion::conditionText(dialog.terms())), line);
}

void ConditionDialogTest::cancelDiscards()
{
    ConditionDialog dialog;
    dialog.show();
    dialog.leftBox()->setText(QStringLiteral("A"));
    // One term is joined first, so that the dialog is cancelled with work already in it.
    QTest::mouseClick(dialog.andButton(), Qt::LeftButton);
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // A new dialog starts with no terms.
    ConditionDialog next;
    QVERIFY(next.terms().empty());
}

void ConditionDialogTest::keyboardOnly()
{
    ConditionDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    QTest::keyClicks(dialog.leftBox(), QStringLiteral("X"));
    QTest::keyClick(dialog.leftBox(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.operatorList());
    // The list starts without a selection (index -1), so one Down lands on index 0, the ＞ that
    // appears as ">" in the final line.
    QTest::keyClick(dialog.operatorList(), Qt::Key_Down);   // the first sign
    QTest::keyClick(dialog.operatorList(), Qt::Key_Tab);
    QTest::keyClicks(dialog.rightBox(), QStringLiteral("3"));
    // Return in the box reaches 完了 because that is the default button, as initialState checks; no
    // mouse click is involved.
    QTest::keyClick(dialog.rightBox(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(toQString(insertion::conditionText(dialog.terms())), QStringLiteral("***条件開始：(X>3)***\r\n"));
}

QTEST_MAIN(ConditionDialogTest)
#include "test_condition_dialog.moc"
