// Form12 and measurePicture: the effect first, then the picture.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "support/dialog_test_support.h"
#include "ui/dialogs/effect_dialog.h"
#include "ui/dialogs/measure_picture.h"

using namespace velmora;
using velmora::test::DialogScriptedServices;
using velmora::test::writePicture;

// Pictures are written into one temporary folder that lives as long as the test object, and the
// dialog talks to scripted services instead of real pickers and message boxes. A test queues its
// answers in openAnswers before the click, then reads pickerCalls and messages to see what the
// dialog asked for and said.
class EffectDialogTest : public QObject {
    Q_OBJECT
private slots:
    // The data functions write their pictures into this folder, so a folder that could not be made
    // has to stop the run here, before they are called.
    void initTestCase() { QVERIFY(folder_.isValid()); }
    void measuresPictures_data();
    void measuresPictures();
    void initialState();
    void tabOrder();
    void noEffectDoesNothingButSaysWhy();
    void pickerComesAfterTheEffect_data();
    void pickerComesAfterTheEffect();
    void failedPickStaysOpen_data();
    void failedPickStaysOpen();
    void cancelRejects();

private:
    QTemporaryDir folder_;
};

// The files are made while the rows are built, and the path that writePicture returns becomes the
// first column. The sizes differ from row to row and no picture is square, so swapped sides or a
// fixed answer would show.
void EffectDialogTest::measuresPictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    const QString dir = folder_.path();
    QTest::newRow("bmp") << writePicture(dir, QStringLiteral("title.bmp"), 640, 480, "BMP") << 640 << 480;
    QTest::newRow("jpeg") << writePicture(dir, QStringLiteral("s.jpg"), 320, 240, "JPG") << 320 << 240;
    QTest::newRow("png") << writePicture(dir, QStringLiteral("p.png"), 7, 3, "PNG") << 7 << 3;
    QTest::newRow("mag") << writePicture(dir, QStringLiteral("old.mag"), 640, 400, "MAG") << 640 << 400;
    // The name says MAG but the content is BMP: 5 by 6 can only come out if the content decides
    // the format and not the extension.
    QTest::newRow("bmp named .mag") << writePicture(dir, QStringLiteral("odd.mag"), 5, 6, "BMP") << 5 << 6;
}

void EffectDialogTest::measuresPictures()
{
    QFETCH(QString, path);
    QFETCH(int, width);
    QFETCH(int, height);
    const auto size = measurePicture(path);
    // The result may be empty, so it is tested before the two lines below read through it.
    QVERIFY(size);
    QCOMPARE(size->width, width);
    QCOMPARE(size->height, height);
}

void EffectDialogTest::initialState()
{
    DialogScriptedServices services;
    EffectDialog dialog(services);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("特殊効果の選択"));
    const QStringList captions = {QStringLiteral("効果１ ： 両端から表示"), QStringLiteral("効果２ ： 横方向に表示"),
                                  QStringLiteral("効果３ ： 縦方向に表示"), QStringLiteral("効果４ ： 左から右へ表示")};
    for (int effect = 1; effect <= 4; ++effect) {
        // option() counts from 1 to 4 while the list counts from 0, hence effect - 1: option 4 is
        // compared with captions[3].
        QCOMPARE(dialog.option(effect)->text(), captions[effect - 1]);
        QVERIFY(!dialog.option(effect)->isChecked());
        QCOMPARE(dialog.option(effect)->parentWidget()->objectName(), QStringLiteral("Frame1"));
    }
    QCOMPARE(dialog.findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(), QStringLiteral("使用できる特殊効果"));
    QCOMPARE(dialog.clearBox()->text(), QStringLiteral("黒で画面をクリアしてから表示する。"));
    QVERIFY(!dialog.clearBox()->isChecked());
    QCOMPARE(QApplication::focusWidget(), dialog.clearBox());
    QVERIFY(dialog.okButton()->isDefault());
    // No effect is preselected, and the dialog reports that as an empty string.
    QVERIFY(dialog.effect().isEmpty());
}

void EffectDialogTest::tabOrder()
{
    DialogScriptedServices services;
    EffectDialog dialog(services);
    // Check1, Command2, Command1, then the options from the fourth to the first,
    // and round again.
    const QList<QWidget*> expected = {dialog.cancelButton(), dialog.okButton(), dialog.option(4), dialog.option(3),
                                      dialog.option(2),      dialog.option(1),  dialog.clearBox()};
    // The walk starts at the clear box, which is also the last expected widget, so the seven steps
    // have to close the whole ring.
    QWidget* at = dialog.clearBox();
    for (QWidget* next : expected) {
        // The focus chain also holds widgets that Tab passes over, such as labels and frames. The
        // loop steps at least once and goes on until it meets one that accepts Tab focus, so only
        // real tab stops are compared.
        do
            at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus));
        QCOMPARE(at, next);
    }
}

void EffectDialogTest::noEffectDoesNothingButSaysWhy()
{
    DialogScriptedServices services;
    // A usable answer is queued although it must not be used: if the dialog did open the picker it
    // would succeed, and the checks on visibility and pickerCalls would fail.
    services.openAnswers << writePicture(folder_.path(), QStringLiteral("a.bmp"), 4, 4, "BMP");
    EffectDialog dialog(services);
    dialog.show();
    dialog.clearBox()->setChecked(true);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QVERIFY(services.pickerCalls.isEmpty());
    // It says why, and the effects are in reach of the keys.
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages[0].text, QStringLiteral("使用する特殊効果を選択してください。"));
    // The dialog's own focusWidget() is asked, not the application's, so the check does not depend
    // on the window being active.
    QVERIFY(qobject_cast<QRadioButton*>(dialog.focusWidget()));
}

void EffectDialogTest::pickerComesAfterTheEffect_data()
{
    QTest::addColumn<int>("effect");
    QTest::addColumn<bool>("black");
    // The row names give the effect number, with B added when the screen is cleared to black
    // first.
    QTest::newRow("3B") << 3 << true;
    QTest::newRow("3") << 3 << false;
    QTest::newRow("1") << 1 << false;
    QTest::newRow("4B") << 4 << true;
}

void EffectDialogTest::pickerComesAfterTheEffect()
{
    QFETCH(int, effect);
    QFETCH(bool, black);
    DialogScriptedServices services;
    services.openAnswers << writePicture(folder_.path(), QStringLiteral("title.bmp"), 640, 480, "BMP");
    EffectDialog dialog(services);
    dialog.show();
    // The effect has to be chosen before OK, since without one the dialog shows a message and does
    // not get as far as the picker.
    dialog.option(effect)->setChecked(true);
    dialog.clearBox()->setChecked(black);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(services.pickerCalls.size(), 1);
    QCOMPARE(services.pickerCalls[0].owner, &dialog);
    QCOMPARE(services.pickerCalls[0].filters.size(), 4);
    QCOMPARE(services.pickerCalls[0].filters[0].pattern, QStringLiteral("*.bmp"));
    QCOMPARE(services.pickerCalls[0].filters[2].description, QStringLiteral("MAGファイル(*.mag)"));
    QCOMPARE(services.pickerCalls[0].initialFolder, QDir::currentPath());
    // The effect is handed out as its number in text, "3" for option 3; the black clearing is
    // reported separately by clearToBlack().
    QCOMPARE(dialog.effect(), QString::number(effect));
    QCOMPARE(dialog.clearToBlack(), black);
    // The picker returned a full path, but only the name without its folder is kept.
    QCOMPARE(dialog.fileName(), QStringLiteral("title.bmp"));
    QCOMPARE(dialog.pictureSize().width, 640);
    QCOMPARE(dialog.pictureSize().height, 480);
}

void EffectDialogTest::failedPickStaysOpen_data()
{
    QTest::addColumn<QString>("answer");
    // An empty QString is the scripted form of a picker that was closed without a choice.
    QTest::newRow("cancelled") << QString();
    QTest::newRow("missing file") << folder_.filePath(QStringLiteral("none.bmp"));
    // The name ends in .bmp but the content is plain text, so the file exists and can be opened,
    // and only measuring it can fail.
    QFile text(folder_.filePath(QStringLiteral("notes.bmp")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    QTest::newRow("unreadable") << text.fileName();
}

void EffectDialogTest::failedPickStaysOpen()
{
    QFETCH(QString, answer);
    DialogScriptedServices services;
    services.openAnswers << answer;
    EffectDialog dialog(services);
    dialog.show();
    dialog.option(2)->setChecked(true);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    // Exactly one call: after a failed pick the dialog waits for the user and does not open the
    // picker again by itself.
    QCOMPARE(services.pickerCalls.size(), 1);
    QVERIFY(services.messages.isEmpty());
}

void EffectDialogTest::cancelRejects()
{
    DialogScriptedServices services;
    EffectDialog dialog(services);
    dialog.show();
    // An effect is chosen, so the dialog could go on to the picker; Cancel must still reject and
    // leave the picker closed.
    dialog.option(1)->setChecked(true);
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(services.pickerCalls.isEmpty());
}

QTEST_MAIN(EffectDialogTest)
#include "test_effect_dialog.moc"
