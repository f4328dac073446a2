// Form4: the font dialog's values and refusals.
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "support/dialog_test_support.h"
#include "support/window_fixture.h"
#include "ui/dialogs/font_dialog.h"
#include "ui/dialogs/font_families.h"

using namespace velmora;
using velmora::test::DialogScriptedServices;

namespace {

// Drives the font dialog through its own widgets and checks what it shows, accepts and refuses, as
// well as the list of names that hspFontFamilies() builds for it. Most tests open the dialog with
// the three names below, which are not in alphabetical order, and with a scripted services object
// whose messages list shows whether a refusal was spoken or silent. The tests that use the window
// or the font database depend on the fonts of the machine, so they check a particular font only
// where it is installed.
const QStringList Families = {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("Zeta"), QStringLiteral("Alpha")};

} // namespace

class FontDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initialState();
    void tabOrder();
    void emptyChoiceDoesNothing();
    void sizeCheck_data();
    void sizeCheck();
    void accepts();
    void namesAsWindowsKnowsThem();
    void theWindowOffersThemEachInItsFace();
    void sampleFollowsTheChoice();
    void typedNameWithAStandIn();
};

void FontDialogTest::initialState()
{
    DialogScriptedServices services;
    FontDialog dialog(services, Families);
    dialog.show();
    // The focus check at the end needs a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("フォントの設定"));
    QVERIFY(!dialog.isModal());
    QComboBox* list = dialog.fontList();
    QVERIFY(list->isEditable());   // a font of the game machine can be typed
    // No row is chosen at first; emptyChoiceDoesNothing() relies on this start.
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->count(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(list->itemText(i), Families[i]);   // as given, not sorted
    QCOMPARE(list->accessibleName(), QStringLiteral("フォント名"));
    QCOMPARE(dialog.sizeBox()->text(), QStringLiteral("16"));
    QCOMPARE(dialog.sizeBox()->accessibleName(), QStringLiteral("サイズ"));
    QCOMPARE(dialog.boldBox()->text(), QStringLiteral("太字"));
    QVERIFY(dialog.boldBox()->font().bold());
    QCOMPARE(dialog.italicBox()->text(), QStringLiteral("斜体"));
    QVERIFY(dialog.italicBox()->font().italic());
    QVERIFY(!dialog.boldBox()->isChecked() && !dialog.italicBox()->isChecked());
    QVERIFY(dialog.okButton()->isDefault());
    QCOMPARE(QApplication::focusWidget(), list);
}

void FontDialogTest::tabOrder()
{
    DialogScriptedServices services;
    FontDialog dialog(services, Families);
    // The order runs from the font list round to the font list again, so the last entry also
    // proves that the chain closes. The size box comes after the two buttons.
    const QList<QWidget*> expected = {dialog.boldBox(), dialog.italicBox(), dialog.okButton(), dialog.cancelButton(),
                                      dialog.sizeBox(), dialog.fontList()};
    QWidget* at = dialog.fontList();
    for (QWidget* next : expected) {
        // The focus chain also holds widgets that Tab skips, such as labels, and the line edit
        // inside the editable combo box. Both are passed over, so only real Tab stops are
        // compared.
        do
            at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus) || at->parentWidget() == dialog.fontList());   // its own text box is part of Combo1
        QCOMPARE(at, next);
    }
}

void FontDialogTest::emptyChoiceDoesNothing()
{
    DialogScriptedServices services;
    FontDialog dialog(services, Families);
    dialog.show();
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);   // no font chosen
    QVERIFY(dialog.isVisible());
    // With a family chosen, the cleared size is the only thing missing at the second click.
    dialog.fontList()->setCurrentIndex(1);
    dialog.sizeBox()->clear();
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);   // no size
    QVERIFY(dialog.isVisible());
    // Missing input is ignored silently, unlike a size that is too large, which sizeCheck()
    // expects to bring up a message.
    QVERIFY(services.messages.isEmpty());
}

void FontDialogTest::sizeCheck_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("accepted");
    // 99 is the largest size accepted here. 99.5 is refused, so the fraction is not cut off before
    // the comparison, and 0 and -3 pass, so the check is on the upper end only.
    QTest::newRow("99") << QStringLiteral("99") << true;
    QTest::newRow("100") << QStringLiteral("100") << false;
    QTest::newRow("99.5") << QStringLiteral("99.5") << false;
    QTest::newRow("0") << QStringLiteral("0") << true;
    QTest::newRow("-3") << QStringLiteral("-3") << true;
}

void FontDialogTest::sizeCheck()
{
    QFETCH(QString, size);
    QFETCH(bool, accepted);
    DialogScriptedServices services;
    FontDialog dialog(services, Families);
    dialog.show();
    // Without a family the click on OK would do nothing, and the refused rows would find no
    // message.
    dialog.fontList()->setCurrentIndex(0);
    dialog.sizeBox()->setText(size);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    // An accepted size closes the dialog; a refused one keeps it open.
    QCOMPARE(dialog.isVisible(), !accepted);
    if (accepted) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(services.messages.isEmpty());
    } else {
        QCOMPARE(services.messages.size(), 1);
        QCOMPARE(services.messages[0].text, QStringLiteral("フォントのサイズは99までです。"));
        QCOMPARE(services.messages[0].title, QStringLiteral("フォントの設定"));
        // The refused text stays in the box, so the user can correct it.
        QCOMPARE(dialog.sizeBox()->text(), size);
    }
}

void FontDialogTest::accepts()
{
    DialogScriptedServices services;
    FontDialog dialog(services, Families);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    // The index starts at -1, so one Down reaches row 0. The keys that follow use the order
    // checked by tabOrder(): list, bold, italic.
    QTest::keyClick(dialog.fontList(), Qt::Key_Down);   // keyboard only: the first family
    QTest::keyClick(dialog.fontList(), Qt::Key_Tab);
    QTest::keyClick(dialog.boldBox(), Qt::Key_Space);
    QTest::keyClick(dialog.boldBox(), Qt::Key_Tab);
    QTest::keyClick(dialog.italicBox(), Qt::Key_Space);
    // A check box does not use Return, so the key goes on to the dialog and presses its default
    // button, which is OK.
    QTest::keyClick(dialog.italicBox(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.fontName(), Families[0]);
    QCOMPARE(dialog.sizeText(), QStringLiteral("16"));
    QVERIFY(dialog.bold() && dialog.italic());
}

void FontDialogTest::namesAsWindowsKnowsThem()
{
    // Three names go in and six come out: the four ＭＳ names are put first, the two Nimbus Sans
    // entries differ only in the bracketed foundry and become one, and Zeta follows.
    const auto choices = hspFontFamilies({QStringLiteral("Nimbus Sans [URW]"), QStringLiteral("Nimbus Sans [UKWN]"),
                                          QStringLiteral("Zeta")});
    QStringList names;
    for (const auto& c : choices)
        names.append(c.name);
    QCOMPARE(names, (QStringList{QStringLiteral(u"ＭＳ ゴシック"), QStringLiteral(u"ＭＳ Ｐゴシック"),
                                 QStringLiteral(u"ＭＳ 明朝"), QStringLiteral(u"ＭＳ Ｐ明朝"),
                                 QStringLiteral("Nimbus Sans"), QStringLiteral("Zeta")}));
    // The ＭＳ names are offered even when they are not in the list passed in, and the installed
    // flag tells them apart from Nimbus Sans at index 4, which is in it.
    QVERIFY(!choices[0].installed);
    QVERIFY(choices[4].installed);
    // The space before the bracket goes too, and a space inside the brackets does not end the cut
    // early.
    QCOMPARE(withoutFoundry(QStringLiteral("A B [c d]")), QStringLiteral("A B"));
}

void FontDialogTest::theWindowOffersThemEachInItsFace()
{
    velmora::testing::WindowFixture f;
    f.item("mnufont")->trigger();
    auto* dialog = f.window->findChild<FontDialog*>(QStringLiteral("Form4"));
    QVERIFY(dialog);
    QComboBox* list = dialog->fontList();
    // The four ＭＳ names are always at the head, so more than four means that fonts of the machine
    // follow them.
    QVERIFY(list->count() > 4);
    QCOMPARE(list->itemText(0), QStringLiteral(u"ＭＳ ゴシック"));
    QCOMPARE(list->itemText(2), QStringLiteral(u"ＭＳ 明朝"));
    bool japaneseInstalled = false;
    int symbols = 0;
    for (int i = 0; i < list->count(); ++i) {
        QVERIFY2(!list->itemText(i).contains(QLatin1Char('[')), qPrintable(list->itemText(i)));
        // A row with a font in this role is drawn in that font; a row without one uses the list's
        // own.
        const QVariant face = list->itemData(i, Qt::FontRole);
        // A dingbats font's name is drawn in the list's own font, to be read.
        if (face.isValid() && isSymbolFont(face.value<QFont>().family()))
            QFAIL(qPrintable(list->itemText(i) + QStringLiteral(" is drawn in its own symbols")));
        // Counts the rows that have no face of their own, which is where symbol fonts must end up.
        if (!face.isValid())
            ++symbols;
        else
            QVERIFY(face.canConvert<QFont>());
        japaneseInstalled = japaneseInstalled || list->itemText(i) == QStringLiteral(u"IPAゴシック");
    }
    // The dingbats font is not on every machine, so its rows are checked only where the database
    // knows it.
    if (QFontDatabase::families().contains(QStringLiteral("D050000L"))) {
        QVERIFY(isSymbolFont(QStringLiteral("D050000L")));
        QVERIFY(symbols > 0);
    }
    QVERIFY(!isSymbolFont(QStringLiteral("IPAGothic")));
    // The build machine has the IPA fonts; their Japanese name is offered, drawn in that face.
    // (On Windows the names come from the system's own font list, in the system's language.)
#ifndef _WIN32
    if (QFontDatabase::families().contains(QStringLiteral("IPAGothic")))
        QVERIFY(japaneseInstalled);
#else
    Q_UNUSED(japaneseInstalled);
#endif
    // findText() gives -1 when the name is not in the list. The row shows the Japanese name, but
    // its font must carry the family name that the font database uses.
    const int ipa = list->findText(QStringLiteral(u"IPAゴシック"));
    if (ipa >= 0)
        QCOMPARE(list->itemData(ipa, Qt::FontRole).value<QFont>().family(), QStringLiteral("IPAGothic"));
    dialog->close();
}

void FontDialogTest::sampleFollowsTheChoice()
{
    DialogScriptedServices services;
    FontDialog dialog(services, hspFontFamilies(QFontDatabase::families()));
    dialog.fontList()->setCurrentIndex(0);
    dialog.sizeBox()->setText(QStringLiteral("24"));
    dialog.boldBox()->setChecked(true);
    // The size text is taken as pixels: 24 gives a pixel size of 24, where a font set in points
    // would report -1.
    QCOMPARE(dialog.sample()->font().pixelSize(), 24);
    QVERIFY(dialog.sample()->font().bold());
    QVERIFY(!dialog.sample()->font().italic());
    QVERIFY(!dialog.sample()->text().isEmpty());
}

void FontDialogTest::typedNameWithAStandIn()
{
    DialogScriptedServices services;
    FontDialog dialog(services, Families);
    dialog.show();
    // The typed name matches no row, so fontName() has to come from the edit text and not from the
    // chosen index.
    dialog.fontList()->setEditText(QStringLiteral("Game Only Font"));
    // The note appears for a family that this machine does not have, yet OK still accepts the
    // name.
    QVERIFY(!dialog.standInNote()->text().isEmpty());
    QCOMPARE(dialog.fontName(), QStringLiteral("Game Only Font"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The dialog object outlives its closing, so the note can still be seen to go away once an
    // installed family is entered.
    dialog.fontList()->setEditText(QFontDatabase::families().value(0));
    QVERIFY(dialog.standInNote()->text().isEmpty());
}

QTEST_MAIN(FontDialogTest)
#include "test_font_dialog.moc"
