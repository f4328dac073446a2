// Form4: the font dialog's values and refusals.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "support/dialog_test_support.h"
#include "ui/dialogs/font_dialog.h"

using namespace velmora;
using velmora::test::DialogScriptedServices;

namespace {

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
};

void FontDialogTest::initialState()
{
    DialogScriptedServices services;
    FontDialog dialog(services, Families);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("フォントの設定"));
    QVERIFY(!dialog.isModal());
    QComboBox* list = dialog.fontList();
    QVERIFY(!list->isEditable());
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
    const QList<QWidget*> expected = {dialog.boldBox(), dialog.italicBox(), dialog.okButton(), dialog.cancelButton(),
                                      dialog.sizeBox(), dialog.fontList()};
    QWidget* at = dialog.fontList();
    for (QWidget* next : expected) {
        do
            at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus));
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
    dialog.fontList()->setCurrentIndex(1);
    dialog.sizeBox()->clear();
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);   // no size
    QVERIFY(dialog.isVisible());
    QVERIFY(services.messages.isEmpty());
}

void FontDialogTest::sizeCheck_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("accepted");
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
    dialog.fontList()->setCurrentIndex(0);
    dialog.sizeBox()->setText(size);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QCOMPARE(dialog.isVisible(), !accepted);
    if (accepted) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(services.messages.isEmpty());
    } else {
        QCOMPARE(services.messages.size(), 1);
        QCOMPARE(services.messages[0].text, QStringLiteral("フォントのサイズは99までです。"));
        QCOMPARE(services.messages[0].title, QStringLiteral("フォントの設定"));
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
    QTest::keyClick(dialog.fontList(), Qt::Key_Down);   // keyboard only: the first family
    QTest::keyClick(dialog.fontList(), Qt::Key_Tab);
    QTest::keyClick(dialog.boldBox(), Qt::Key_Space);
    QTest::keyClick(dialog.boldBox(), Qt::Key_Tab);
    QTest::keyClick(dialog.italicBox(), Qt::Key_Space);
    QTest::keyClick(dialog.italicBox(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.fontName(), Families[0]);
    QCOMPARE(dialog.sizeText(), QStringLiteral("16"));
    QVERIFY(dialog.bold() && dialog.italic());
}

QTEST_MAIN(FontDialogTest)
#include "test_font_dialog.moc"
