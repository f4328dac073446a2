// Form5: the 640 × 480 placement surface.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "core/grammar/insertion_picture.h"
#include "ui/dialogs/character_placement_dialog.h"
#include "ui/dialogs/dialog_layout.h"

using namespace velmora;

namespace {

QString readout(int x, int y)
{
    // The expected text for a corner; readout(8, 80) starts with "(8,80)".
    return QStringLiteral("(%1,%2)   キャラクターを表示する場所を指定して、決定ボタンを押して下さい。").arg(x).arg(y);
}

// Turns the dialog's corner into a QPoint, which QCOMPARE can compare and print.
QPoint cornerOf(const CharacterPlacementDialog& dialog)
{
    return {dialog.corner().x, dialog.corner().y};
}

} // namespace

// Qt Test runs the private slots in the order declared. Each one builds its own dialog, so no
// position carries over from one test to the next.
class CharacterPlacementDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initialState();
    void pressMovesFrameAndReadout();
    void pressesOnButtonOrReadoutDoNotMove();
    void lastPressCounts();
    void arrowKeysMoveTheFrame();
    void escapeDoesNotClose();
    void wholeScreenPicture();
};

void CharacterPlacementDialogTest::initialState()
{
    CharacterPlacementDialog dialog(QSize(120, 200));
    dialog.show();
    // The focus and the painted colours checked below need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), QSize(640, 480));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("キャラクターの位置設定"));
    // Colours at logical pixels of the surface, whatever the device pixel ratio.
    const QPixmap grabbed = dialog.grab();
    // The grabbed image is in device pixels, so logical points have to be scaled before a lookup:
    // at a ratio of 1.5, x 127 is read at 190.
    const QImage shot = grabbed.toImage();
    const auto colourAt = [&](int x, int y) {
        const qreal ratio = grabbed.devicePixelRatio();
        return shot.pixelColor(qFloor(x * ratio), qFloor(y * ratio));
    };
    QCOMPARE(colourAt(600, 400), QColor(0, 128, 0));
    // The starting corner, before any press or key.
    QCOMPARE(cornerOf(dialog), QPoint(8, 80));
    QCOMPARE(dialog.frame()->geometry(), QRect(8, 80, 120, 200));
    // The blue outline of the frame on the green surface.
    QCOMPARE(colourAt(8, 200), QColor(0, 0, 255));
    // The frame's last column: 8 + 120 - 1 = 127. The point at x 60 below lies inside the frame
    // and is still green, so only an outline is drawn.
    QCOMPARE(colourAt(127, 200), QColor(0, 0, 255));
    QCOMPARE(colourAt(60, 200), QColor(0, 128, 0));
    QCOMPARE(dialog.readout()->text(), readout(8, 80));
    QCOMPARE(dialog.readout()->pos(), QPoint(dialog::twipsX(&dialog, 120), dialog::twipsY(&dialog, 840)));
    QCOMPARE(dialog.okButton()->text(), QStringLiteral("決定"));
    // 決定 has the focus without being the default button.
    QVERIFY(!dialog.okButton()->isDefault());
    QCOMPARE(QApplication::focusWidget(), dialog.okButton());
    // The command gives the corner first, then the size of the picture.
    QCOMPARE(insertion::characterCommand(u"girl.bmp", dialog.corner(), {120, 200}),
             u"***キャラクター：girl.bmp；8X80；120X200***\r\n");
}

void CharacterPlacementDialogTest::pressMovesFrameAndReadout()
{
    CharacterPlacementDialog dialog(QSize(120, 200));
    dialog.show();
    QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    QCOMPARE(cornerOf(dialog), QPoint(300, 200));
    QCOMPARE(dialog.readout()->text(), readout(300, 200));
    // Left of and above the corner, but never cut off at the right.
    QCOMPARE(dialog.readout()->pos(),
             QPoint(std::min(300 - dialog::twipsX(&dialog, 300), dialog.width() - dialog.readout()->width()),
                    200 - dialog::twipsY(&dialog, 300)));
    // right() is the last column inside the rectangle, so it must be strictly less than the width.
    QVERIFY(dialog.readout()->geometry().right() < dialog.width());
    // Any button and modifier; a press inside the frame moves it too.
    QTest::mousePress(&dialog, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(310, 250));
    // The frame covered x 300 to 419 and y 200 to 399, so this press was inside it.
    QCOMPARE(cornerOf(dialog), QPoint(310, 250));
    // Near the right and bottom edges it stays whole inside.
    QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(dialog.width() - 3, dialog.height() - 3));
    // The read-out gives the pressed point itself, (637,477), although a 120 × 200 frame does not
    // fit on the surface from there.
    QCOMPARE(dialog.readout()->text(), readout(dialog.width() - 3, dialog.height() - 3));
    QVERIFY(dialog.rect().contains(dialog.readout()->geometry()));
    // Near the top left corner the read-out goes partly out of the window.
    QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Only the right side is held back; at the left and the top the offset from the corner is
    // applied in full.
    QVERIFY(dialog.readout()->x() < 0 && dialog.readout()->y() < 0);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    // A dialog's result starts as Rejected, so Accepted shows that the click went through.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(cornerOf(dialog), QPoint(5, 5));
}

void CharacterPlacementDialogTest::pressesOnButtonOrReadoutDoNotMove()
{
    CharacterPlacementDialog dialog(QSize(50, 50));
    dialog.show();
    // Qt passes a mouse press that a child ignores on to its parent, so a press on the read-out
    // could reach the dialog as a move. The corner must stay at its start.
    QTest::mousePress(dialog.readout(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(cornerOf(dialog), QPoint(8, 80));
    // A press without a release, so the button is not clicked and the dialog stays open.
    QTest::mousePress(dialog.okButton(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(cornerOf(dialog), QPoint(8, 80));
}

void CharacterPlacementDialogTest::lastPressCounts()
{
    CharacterPlacementDialog dialog(QSize(120, 200));
    dialog.show();
    for (QPoint at : {QPoint(10, 300), QPoint(600, 470), QPoint(100, 50)})
        QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, at);
    // The presses went to three places, and only the last, (100, 50), may show in the command.
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QCOMPARE(insertion::characterCommand(u"girl.bmp", dialog.corner(), {120, 200}),
             u"***キャラクター：girl.bmp；100X50；120X200***\r\n");
}

void CharacterPlacementDialogTest::arrowKeysMoveTheFrame()
{
    CharacterPlacementDialog dialog(QSize(40, 40));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Keys go to the focused button, which by itself would use arrows to move the focus, so the
    // dialog has to get hold of them there.
    QWidget* focus = dialog.okButton();
    QTest::keyClick(focus, Qt::Key_Right);
    QTest::keyClick(focus, Qt::Key_Down, Qt::ShiftModifier);
    // An arrow moves by 1 and with Shift by 10: from (8, 80), right gives 9 and Shift with down
    // gives 90.
    QCOMPARE(cornerOf(dialog), QPoint(9, 90));
    QCOMPARE(dialog.readout()->text(), readout(9, 90));
    // 9 - 10 would be -1, so x stops at 0.
    QTest::keyClick(focus, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(focus, Qt::Key_Up);
    QCOMPARE(cornerOf(dialog), QPoint(0, 89));   // kept on the surface
    QTest::keyClick(focus, Qt::Key_Space);        // the button presses 決定
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(cornerOf(dialog), QPoint(0, 89));
}

// QDialog rejects itself on Escape by default; this dialog must not.
void CharacterPlacementDialogTest::escapeDoesNotClose()
{
    CharacterPlacementDialog dialog(QSize(40, 40));
    dialog.show();
    QTest::keyClick(dialog.okButton(), Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
}

void CharacterPlacementDialogTest::wholeScreenPicture()
{
    CharacterPlacementDialog dialog(QSize(640, 480));
    dialog.show();
    // QTest takes the point 0, 0 for "the centre"; send the press itself.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), dialog.mapToGlobal(QPointF(0, 0)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &press);
    // A picture as large as the surface fits only from the corner (0, 0); from the starting corner
    // it would reach past the right and bottom edges.
    QCOMPARE(dialog.frame()->geometry(), dialog.rect());
}

// Gives the tests a QApplication. The moc include after it is needed because the class with
// Q_OBJECT is declared in this source file.
QTEST_MAIN(CharacterPlacementDialogTest)
#include "test_character_placement_dialog.moc"
