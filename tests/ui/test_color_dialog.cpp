// Form2: the bars are the colour; presets move them; the swatch follows.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "core/grammar/insertion_color.h"
#include "ui/dialogs/color_dialog.h"
#include "ui/app/qt_text.h"

using namespace velmora;

namespace {

// Reads the painted colour from the middle, away from any border. On a screen with a higher device
// pixel ratio the point lies nearer the top left, but still within the swatch.
QColor swatchColour(ColorDialog& dialog)
{
    return dialog.swatch()->grab().toImage().pixelColor(dialog.swatch()->width() / 2, dialog.swatch()->height() / 2);
}

// The command the dialog's present colour would give: mode 1 is 文字色 and mode 2 is 背景色.
QString line(ColorDialog& dialog, int mode)
{
    return toQString(insertion::colorCommand(insertion::colorCommandKind(mode), dialog.red(), dialog.green(), dialog.blue()));
}

} // namespace

// Each test has its own dialog, so the bars start from 0 and the list from no choice.
class ColorDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initialState();
    void presetSetsTheBars();
    void barsDecideAfterAPreset();
    void barsByHandMatchAPreset();
    void keyboardMovesTheBars();
    void cancelRejects();
};

void ColorDialogTest::initialState()
{
    ColorDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("色選択"));
    QComboBox* list = dialog.presetList();
    QVERIFY(!list->isEditable());
    // No preset is chosen at first, although the bars already stand at black.
    QCOMPARE(list->currentIndex(), -1);
    const QStringList names = QStringLiteral("黒 灰 白 赤 緑 青 黄 紫 水").split(u' ');
    QCOMPARE(list->count(), 9);
    for (int i = 0; i < 9; ++i)
        QCOMPARE(list->itemText(i), names[i]);
    const QStringList barNames = {QStringLiteral("赤"), QStringLiteral("緑"), QStringLiteral("青")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(dialog.bar(i)->value(), 0);
        QCOMPARE(dialog.bar(i)->minimum(), 0);
        QCOMPARE(dialog.bar(i)->maximum(), 255);
        QCOMPARE(dialog.bar(i)->singleStep(), 1);
        QCOMPARE(dialog.bar(i)->pageStep(), 10);
        // The bars have no text of their own, so the name tells a screen reader which colour each
        // one sets.
        QCOMPARE(dialog.bar(i)->accessibleName(), barNames[i]);
        QCOMPARE(dialog.valueLabel(i)->text(), QStringLiteral("0"));
    }
    QCOMPARE(swatchColour(dialog), QColor(0, 0, 0));
    QVERIFY(dialog.okButton()->isDefault());
    // The name comes from the bar values: 0, 0, 0 is 黒 even with nothing chosen in the list.
    QCOMPARE(line(dialog, 1), QStringLiteral("***文字色：黒***\r\n"));
}

void ColorDialogTest::presetSetsTheBars()
{
    ColorDialog dialog;
    dialog.show();
    // Setting the index from code emits currentIndexChanged but not activated, so the bars have to
    // follow the former.
    dialog.presetList()->setCurrentIndex(1);   // 灰
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(dialog.bar(i)->value(), 123);
        QCOMPARE(dialog.valueLabel(i)->text(), QStringLiteral("123"));
    }
    QCOMPARE(swatchColour(dialog), QColor(123, 123, 123));
    QCOMPARE(line(dialog, 2), QStringLiteral("***背景色：灰***\r\n"));
}

void ColorDialogTest::barsDecideAfterAPreset()
{
    ColorDialog dialog;
    dialog.show();
    dialog.presetList()->setCurrentIndex(3);   // 赤
    // 赤 set the bars to 255, 0, 0; moving green by one step gives 255, 1, 0.
    dialog.bar(1)->setValue(1);
    // The list keeps showing the preset last chosen, though the colour is no longer that one.
    QCOMPARE(dialog.presetList()->currentText(), QStringLiteral("赤"));
    QCOMPARE(dialog.valueLabel(1)->text(), QStringLiteral("1"));
    QCOMPARE(swatchColour(dialog), QColor(255, 1, 0));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The dialog is closed but still exists, so its bars can be read. They decide the command,
    // which therefore gives the three numbers and not 赤.
    QCOMPARE(line(dialog, 1), QStringLiteral("***文字色：自作色(255；1；0)***\r\n"));
    QCOMPARE(line(dialog, 2), QStringLiteral("***背景色：自作色(255；1；0)***\r\n"));
}

// The reverse case: the list stays at no choice, yet values equal to a preset's give that preset's
// name.
void ColorDialogTest::barsByHandMatchAPreset()
{
    ColorDialog dialog;
    dialog.bar(1)->setValue(255);
    dialog.bar(2)->setValue(255);
    QCOMPARE(dialog.presetList()->currentIndex(), -1);
    QCOMPARE(line(dialog, 1), QStringLiteral("***文字色：水***\r\n"));
    dialog.bar(0)->setValue(123);
    dialog.bar(1)->setValue(123);
    // One step away from 灰, which is 123 on all three bars; only an exact match gets a name.
    dialog.bar(2)->setValue(124);
    QCOMPARE(line(dialog, 1), QStringLiteral("***文字色：自作色(123；123；124)***\r\n"));
}

void ColorDialogTest::keyboardMovesTheBars()
{
    ColorDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // QApplication::focusWidget() is about the active window, so the dialog has to be that one.
    dialog.activateWindow();
    QCOMPARE(QApplication::focusWidget(), dialog.presetList());
    QTest::keyClick(dialog.presetList(), Qt::Key_Tab);
    // A QScrollBar takes no focus by default, so reaching it by Tab depends on the dialog giving
    // it a focus policy.
    QCOMPARE(QApplication::focusWidget(), dialog.bar(0));
    QTest::keyClick(dialog.bar(0), Qt::Key_Right);
    QCOMPARE(dialog.bar(0)->value(), 1);
    // Page keys move by the page step of 10: 1 + 10 = 11. Page Down raises the value and Page Up
    // lowers it.
    QTest::keyClick(dialog.bar(0), Qt::Key_PageDown);
    QCOMPARE(dialog.bar(0)->value(), 11);
    QTest::keyClick(dialog.bar(0), Qt::Key_Left);
    QCOMPARE(dialog.bar(0)->value(), 10);
    QTest::keyClick(dialog.bar(0), Qt::Key_PageUp);
    QCOMPARE(dialog.bar(0)->value(), 0);
    // Down raises the value like Right does.
    QTest::keyClick(dialog.bar(0), Qt::Key_Down);
    QCOMPARE(dialog.bar(0)->value(), 1);
    QCOMPARE(dialog.valueLabel(0)->text(), QStringLiteral("1"));
    QTest::keyClick(dialog.bar(0), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.bar(1));
    QTest::keyClick(dialog.bar(1), Qt::Key_End);
    QCOMPARE(dialog.bar(1)->value(), 255);
    // The bar has no use for Return, so the key goes on to the dialog, which presses its default
    // button.
    QTest::keyClick(dialog.bar(1), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void ColorDialogTest::cancelRejects()
{
    ColorDialog dialog;
    dialog.show();
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Rejected is also the result of a dialog that was never closed, so this check is what shows
    // that the button worked.
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(ColorDialogTest)
#include "test_color_dialog.moc"
