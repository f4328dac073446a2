// Insertion from the main window's command menu into the real editor: at the
// caret in the middle of a line, over a selection, from a modal dialog and
// from the font dialog while the author goes on editing.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QtTest>

#include "core/document/scenario.h"
#include "support/dialog_test_support.h"
#include "support/window_fixture.h"
#include "ui/dialogs/font_dialog.h"
#include "ui/app/qt_text.h"

using namespace velmora;
using velmora::testing::WindowFixture;

namespace {

// A non-zero anchorOffset moves the caret and leaves the anchor behind: setCursor(editor, 1, 3)
// puts the anchor at 1 and the caret at 4, so three characters are selected. Zero leaves a bare
// caret.
void setCursor(QPlainTextEdit* editor, int position, int anchorOffset = 0)
{
    // textCursor() hands out a copy, so the editor sees none of these moves until setTextCursor
    // below.
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(position);
    if (anchorOffset)
        cursor.setPosition(position + anchorOffset, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

// The font dialog is not modal, so it is searched for among the top-level widgets. Hidden ones are
// skipped, and null means none is open.
FontDialog* visibleFontDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<FontDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

} // namespace

class InsertionWindowTest : public QObject {
    Q_OBJECT
private slots:
    void caretInTheMiddleOfALine();
    void selectionIsReplaced();
    void modalDialogFromTheMenu();
    void fontDialogFollowsTheCaret();
};

void InsertionWindowTest::caretInTheMiddleOfALine()
{
    WindowFixture f;
    WindowFixture::type(f.editor(), QStringLiteral("abcdef"));
    setCursor(f.editor(), 3);
    f.item("mnustop")->trigger();
    QCOMPARE(f.editorText(), QStringLiteral("abc***一時停止***\ndef"));
    // The mark has ten characters and its line end one more, so the caret goes from 3 to 14, just
    // before "def".
    QCOMPARE(f.editor()->textCursor().position(), 3 + 11);   // the line end is one character in the widget
    // The document holds the same break as CR LF, which is why positions in the widget and in the
    // document differ after a line end.
    QCOMPARE(toQString(f.window->document().scenario().pageTexts[1]), QStringLiteral("abc***一時停止***\r\ndef"));
}

void InsertionWindowTest::selectionIsReplaced()
{
    WindowFixture f;
    WindowFixture::type(f.editor(), QStringLiteral("abcdef"));
    setCursor(f.editor(), 1, 3);   // "bcd"
    f.item("mnuendthegame")->trigger();
    QCOMPARE(f.editorText(), QStringLiteral("a***終了***\nef"));
    QVERIFY(!f.editor()->textCursor().hasSelection());
}

void InsertionWindowTest::modalDialogFromTheMenu()
{
    WindowFixture f;
    WindowFixture::type(f.editor(), QStringLiteral("xy"));
    setCursor(f.editor(), 1);
    // Registered before the trigger, because a modal dialog keeps trigger() from returning until
    // it is closed.
    test::whenModal([](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("2"));
        QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("Text1")), Qt::Key_Return);
    });
    f.item("mnuchoice")->trigger();
    // The 2 typed into Text1 gives both the X2 of the heading line and the two choice lines, whose
    // targets are still open as "?".
    QCOMPARE(f.editorText(), QStringLiteral("x***選択肢X2***\n***選択肢：1->?***\n***選択肢：2->?***\ny"));
}

void InsertionWindowTest::fontDialogFollowsTheCaret()
{
    WindowFixture f;
    WindowFixture::type(f.editor(), QStringLiteral("first"));
    f.item("mnufont")->trigger();
    FontDialog* dialog = visibleFontDialog();
    QVERIFY(dialog);
    // The main window still takes input: the author types and moves the caret.
    f.editor()->setFocus();
    WindowFixture::type(f.editor(), QStringLiteral(" line"));
    // Position 5 lies between "first" and " line", so text added after the dialog opened must end
    // up behind the mark.
    setCursor(f.editor(), 5);
    dialog->fontList()->setCurrentIndex(0);
    // The family is read from the list, so the expected text does not depend on the fonts
    // installed.
    const QString family = dialog->fontList()->currentText();
    dialog->sizeBox()->setText(QStringLiteral("-3"));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    QCOMPARE(f.editorText(), QStringLiteral("first***フォント：") + family + QStringLiteral("；-3；ノーマル***\n line"));
}

QTEST_MAIN(InsertionWindowTest)
#include "test_insertion_window.moc"
