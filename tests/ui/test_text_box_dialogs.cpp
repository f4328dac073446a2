// The small one-box dialogs: Form3, Form6, Form7, Form9, Form11, Form13, Form14.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "support/dialog_test_support.h"
#include "ui/dialogs/calculation_dialog.h"
#include "ui/dialogs/choice_dialog.h"
#include "ui/dialogs/dialog_layout.h"
#include "ui/dialogs/line_input_dialog.h"
#include "ui/dialogs/page_move_dialog.h"
#include "ui/dialogs/quick_save_dialog.h"
#include "ui/dialogs/save_data_dialog.h"
#include "ui/dialogs/text_speed_dialog.h"

using namespace velmora;
using velmora::test::DialogScriptedServices;

namespace {

// What is expected of one dialog, and how to build it. The tests that take a "kind" run once for
// each of these, so a new one-box dialog is covered by adding an entry to dialogKinds().
struct DialogKind {
    QString name;
    // Returns a new dialog that the caller owns; the tests put it straight into a unique_ptr. The
    // services are declared before the dialog in each test, so they outlive it.
    std::function<TextBoxDialog*(DialogScriptedServices&)> make;
    QString caption;
    // In twips, 1440 to the inch, turned into pixels for the dialog at hand. At 96 dpi there are
    // 15 to a pixel, so 3945 by 2010 comes to 263 by 134.
    int widthTwips, heightTwips;
    QString prompt;          // the label that names Text1
    // Whether 決定 with nothing typed closes the dialog. If false, the dialog just stays open.
    bool acceptsEmpty;
    // True where a number is wanted; the input method is then switched off for the box.
    bool numberBox;
};

// The list is built anew on each call, and its order must stay the same between calls: the data
// functions hand out an index, and the test looks that index up again. Of these dialogs
// ChoiceDialog alone takes the services, so the other lambdas ignore them.
QList<DialogKind> dialogKinds()
{
    return {
        {QStringLiteral("Form3"), [](auto&) { return new TextSpeedDialog; }, QStringLiteral("文章表示速度設定"), 3945, 2010,
         QStringLiteral("文章を表示する速さを入力してください。"), false, true},
        {QStringLiteral("Form6"), [](auto&) { return new PageMoveDialog; }, QStringLiteral("移動先設定"), 3975, 1305,
         QStringLiteral("移動先のページを指定して下さい。"), false, true},
        {QStringLiteral("Form7"), [](auto& s) { return new ChoiceDialog(s); }, QStringLiteral("選択肢の数"), 5130, 1800,
         QStringLiteral("選択肢の数を指定して下さい。（1～9)"), false, true},
        {QStringLiteral("Form9"), [](auto&) { return new SaveDataDialog; }, QStringLiteral("セーブデータの名称"), 4680, 1305,
         QStringLiteral("Save/Load をするセーブデータの名前を入力してください。"), false, false},
        {QStringLiteral("Form11"), [](auto&) { return new CalculationDialog; }, QStringLiteral("計算式の入力"), 3915, 1290,
         QStringLiteral("計算式を入力して下さい。"), true, false},
        {QStringLiteral("Form13"),
         [](auto&) { return new LineInputDialog(QStringLiteral("タイトルの変更"), QStringLiteral("タイトルバーに表示する文字を入力して下さい。")); },
         QStringLiteral("タイトルの変更"), 4680, 1290, QStringLiteral("タイトルバーに表示する文字を入力して下さい。"), true, false},
        {QStringLiteral("Form14"), [](auto&) { return new QuickSaveDialog; }, QStringLiteral("クイックセーブON"), 4680, 1665,
         QStringLiteral("それに対応させるセーブデータ名を入力して下さい。"), true, false},
    };
}

// The search goes through nested children too, so a label inside a frame or a group is found as
// well.
QStringList labelTexts(QWidget* dialog)
{
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

} // namespace

class TextBoxDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initialState_data();
    void initialState();
    // Shares the rows of initialState, so this test also runs once for each kind.
    void emptyInput_data() { initialState_data(); }
    void emptyInput();
    void typedTextIsKeptExactly_data() { initialState_data(); }
    void typedTextIsKeptExactly();
    void cancelAndEscapeReject_data() { initialState_data(); }
    void cancelAndEscapeReject();
    void choiceCountRange_data();
    void choiceCountRange();
    void textSpeedLabels();
    void quickSaveSlotBox();
};

// A row carries the index and not the DialogKind itself, as an int needs no registration with
// QTest. The row name is the form's name, which is what a failure shows.
void TextBoxDialogsTest::initialState_data()
{
    QTest::addColumn<int>("kind");
    const QList<DialogKind> kinds = dialogKinds();
    for (int i = 0; i < kinds.size(); ++i)
        QTest::newRow(kinds[i].name.toUtf8().constData()) << i;
}

void TextBoxDialogsTest::initialState()
{
    QFETCH(int, kind);
    const DialogKind k = dialogKinds()[kind];
    DialogScriptedServices services;
    std::unique_ptr<TextBoxDialog> dialog(k.make(services));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    QCOMPARE(dialog->objectName(), k.name);
    QCOMPARE(dialog->windowTitle(), k.caption);
    QCOMPARE(dialog->size(), QSize(dialog::twipsX(dialog.get(), k.widthTwips), dialog::twipsY(dialog.get(), k.heightTwips)));
    // Equal limits mean that the dialog can't be resized.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    // The hint is made of two bits, minimise and maximise, and the check passes only if both are
    // clear.
    QVERIFY(!(dialog->windowFlags() & Qt::WindowMinMaxButtonsHint));

    QLineEdit* box = dialog->textBox();
    QCOMPARE(box->objectName(), QStringLiteral("Text1"));
    QVERIFY(box->text().isEmpty());
    // 14.25 points are 19 pixels at 96 dpi.
    QCOMPARE(box->font().pointSizeF(), 14.25);
    // The prompt serves twice: as the visible label and as the name a screen reader gives the box.
    QCOMPARE(box->accessibleName(), k.prompt);
    QVERIFY(labelTexts(dialog.get()).contains(k.prompt));
    QCOMPARE(box->testAttribute(Qt::WA_InputMethodEnabled), !k.numberBox);

    QCOMPARE(dialog->okButton()->text(), QStringLiteral("決定"));
    // Being the default button is what lets Enter in the text box press it, which
    // typedTextIsKeptExactly relies on.
    QVERIFY(dialog->okButton()->isDefault());
    QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("キャンセル"));
    // Every control is inside the dialog.
    for (QWidget* control : {static_cast<QWidget*>(box), static_cast<QWidget*>(dialog->okButton()),
                             static_cast<QWidget*>(dialog->cancelButton())})
        QVERIFY(dialog->rect().contains(control->geometry()));
}

void TextBoxDialogsTest::emptyInput()
{
    QFETCH(int, kind);
    const DialogKind k = dialogKinds()[kind];
    DialogScriptedServices services;
    std::unique_ptr<TextBoxDialog> dialog(k.make(services));
    dialog->show();
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    QCOMPARE(dialog->isVisible(), !k.acceptsEmpty);
    // A dialog that was not closed still has its starting result, which equals Rejected. For the
    // kinds that refuse empty input this shows that nothing was accepted.
    QCOMPARE(dialog->result(), k.acceptsEmpty ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // Refusing empty input is silent. That holds for ChoiceDialog too, although it does show a
    // message for a number out of range.
    QVERIFY(services.messages.isEmpty());
}

void TextBoxDialogsTest::typedTextIsKeptExactly()
{
    QFETCH(int, kind);
    const DialogKind k = dialogKinds()[kind];
    DialogScriptedServices services;
    std::unique_ptr<TextBoxDialog> dialog(k.make(services));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // The keys below are meant for a box with the focus in an active window, as when a user types.
    dialog->activateWindow();
    dialog->textBox()->setFocus();
    // The spaces must neither keep a number from being accepted nor be trimmed from the text. The
    // same input goes to the number boxes and to the free text ones.
    QTest::keyClicks(dialog->textBox(), QStringLiteral(" 3 "));
    QTest::keyClick(dialog->textBox(), Qt::Key_Return);   // Enter presses 決定
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->text(), QStringLiteral(" 3 "));
}

void TextBoxDialogsTest::cancelAndEscapeReject()
{
    QFETCH(int, kind);
    const DialogKind k = dialogKinds()[kind];
    DialogScriptedServices services;
    std::unique_ptr<TextBoxDialog> dialog(k.make(services));
    dialog->show();
    // A text that OK would accept, so that the rejection comes from the button and not from the
    // input.
    dialog->textBox()->setText(QStringLiteral("5"));
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    // The closing has to be checked as well: Rejected is also the result of a dialog that was not
    // answered yet.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));

    // Esc needs a dialog of its own, since the first one is already closed.
    std::unique_ptr<TextBoxDialog> again(k.make(services));
    again->show();
    again->textBox()->setText(QStringLiteral("5"));
    QTest::keyClick(again->textBox(), Qt::Key_Escape);
    QVERIFY(!again->isVisible());
    QCOMPARE(again->result(), int(QDialog::Rejected));
}

void TextBoxDialogsTest::choiceCountRange_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("accepted");
    // The value is compared with 1 to 9 as a number, fractions included: 2.5 passes, while 9.5
    // below is over the limit and is not rounded down. Both ends of the range are tried.
    for (const char16_t* good : {u"3", u"03", u"2.5", u"9", u"1"})
        QTest::newRow(QString::fromUtf16(good).toUtf8().constData()) << QString::fromUtf16(good) << true;
    for (const char16_t* bad : {u"0", u"10", u"-2", u"abc", u"9.5"})
        QTest::newRow(QString::fromUtf16(bad).toUtf8().constData()) << QString::fromUtf16(bad) << false;
}

void TextBoxDialogsTest::choiceCountRange()
{
    QFETCH(QString, count);
    QFETCH(bool, accepted);
    DialogScriptedServices services;
    ChoiceDialog dialog(services);
    dialog.show();
    dialog.textBox()->setText(count);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QCOMPARE(dialog.isVisible(), !accepted);
    if (accepted) {
        QVERIFY(services.messages.isEmpty());
        // The text is handed on as typed, not as a number read and written again: "03" stays "03"
        // and "2.5" stays "2.5".
        QCOMPARE(dialog.countText(), count);
    } else {
        // One message for a refused count, and the dialog stays open behind it.
        QCOMPARE(services.messages.size(), 1);
        QCOMPARE(services.messages[0].text, QStringLiteral("選択肢の数は１～９の間で指定して下さい。"));
        QCOMPARE(services.messages[0].title, QStringLiteral("選択肢の数"));
        QCOMPARE(dialog.textBox()->text(), count);   // kept for correcting
    }
}

void TextBoxDialogsTest::textSpeedLabels()
{
    TextSpeedDialog dialog;
    // The labels are there as soon as the dialog is built, so it need not be shown. The four lines
    // are looked for as separate labels.
    const QStringList texts = labelTexts(&dialog);
    for (const char16_t* line : {u"文章を表示する速さを入力してください。", u"0を指定した場合は一瞬で表示されます。",
                                 u"それ以上の数を指定した場合は、", u"値に応じた長さのウエイトが入って表示されます。"})
        QVERIFY(texts.contains(QString::fromUtf16(line)));
    ChoiceDialog choice(*std::make_unique<DialogScriptedServices>());
    QVERIFY(labelTexts(&choice).contains(QStringLiteral("決定を押すと ***選択肢：1->?***　というコマンドが追加されます。")));
}

void TextBoxDialogsTest::quickSaveSlotBox()
{
    QuickSaveDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* slot = dialog.slotBox();
    QCOMPARE(slot->objectName(), QStringLiteral("Text2"));
    QCOMPARE(slot->maxLength(), 1);
    QCOMPARE(slot->accessibleName(), QStringLiteral("ONにするセーブ番号(1～9)と、"));
    // Strictly left of the name box, so the two do not overlap.
    QVERIFY(slot->geometry().right() < dialog.textBox()->geometry().left());   // beside the name box
    // The slot box has the focus and Tab goes on to the name, then the buttons.
    QCOMPARE(QApplication::focusWidget(), slot);
    // Two digits are typed at a box that holds one character: the "3" is dropped and the "2"
    // stays.
    QTest::keyClicks(slot, QStringLiteral("23"));
    QCOMPARE(dialog.slot(), QStringLiteral("2"));
    QTest::keyClick(slot, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.textBox());
    QTest::keyClicks(dialog.textBox(), QStringLiteral("q2"));
    QTest::keyClick(dialog.textBox(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.okButton());
    // Space presses the button that has the focus, so this also shows that the Tab order ended on
    // a button that works.
    QTest::keyClick(dialog.okButton(), Qt::Key_Space);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.dataName(), QStringLiteral("q2"));
}

// The class is declared in this .cpp file, so the moc output is included below it; without it the
// slots would not be found and the program would not link.
QTEST_MAIN(TextBoxDialogsTest)
#include "test_text_box_dialogs.moc"
