// The items of the command menu, run from its rows as the window's menu runs
// them: what each inserts into the Document, at the caret or over the
// selection, and that a cancel leaves the editor as it was.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/document/scenario.h"
#include "support/dialog_test_support.h"
#include "ui/dialogs/character_placement_dialog.h"
#include "ui/dialogs/choice_dialog.h"
#include "ui/editor/command_insertion.h"
#include "ui/dialogs/condition_dialog.h"
#include "ui/dialogs/effect_dialog.h"
#include "ui/dialogs/font_dialog.h"
#include "ui/app/qt_text.h"

using namespace velmora;
using velmora::test::DialogScriptedServices;
using velmora::test::runMenuItem;
using velmora::test::whenModal;
using velmora::test::writePicture;

namespace {

// Runs the items of the command menu by name and compares the resulting text and caret with what
// each item should insert. init() gives each test, and each data row, a new window, document,
// services object and CommandInsertion, with the caret in the middle of a line. A modal dialog is
// finished before runMenuItem() returns, so a test first hands whenModal() a callback that plays
// the user and closes the dialog. File pickers take their answers from openAnswers and leave a
// record in pickerCalls, and refusals appear in messages. expectInserted() and expectUnchanged()
// then check the document.
const QString Before = QStringLiteral("前の行\r\nabcdef\r\n後");
// The first line has three characters and a line break of two, so "abcdef" starts at 5 and the
// place after "abc" is 5 + 3 = 8.
constexpr std::size_t Caret = 8;   // between "abc" and "def"

// Types into the dialog's Text1 and presses its 決定.
std::function<void(QDialog*)> typeAndOk(const QString& text)
{
    // The text is captured by value, because the callback runs after typeAndOk() has returned. The
    // dialog must have both named children, since neither pointer is checked.
    return [text](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(text);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    };
}

// Accepts the dialog just as it opened, so its preset values are what gets inserted.
void pressOk(QDialog* dialog)
{
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
}

FontDialog* openFontDialog()
{
    // The list of top-level widgets also holds hidden ones, so a dialog that has been closed but
    // still exists is passed over.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<FontDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

} // namespace

// QTest calls init() before and cleanup() after each test function and each of its data rows, so
// no row sees the text or the answers left by another.
class InsertionTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void directItemsAtTheCaret_data();
    void directItemsAtTheCaret();
    void replacesTheSelection();
    void headingsAndUnknownNames();
    void dialogItems_data();
    void dialogItems();
    void lineInputCaptionAndPrompt_data();
    void lineInputCaptionAndPrompt();
    void choiceRangeThenCancel();
    void cancelLeavesTheEditor_data();
    void cancelLeavesTheEditor();
    void colourModes();
    void soundItems_data();
    void soundItems();
    void backgroundImage_data();
    void backgroundImage();
    void backgroundImageWithEffect();
    void character();
    void characterWithoutPicture();
    void fontDialogIsNotModal();

private:
    void expectInserted(const QString& text);
    void expectUnchanged();

    // Lives as long as the test object, so the pictures written by a _data function are still
    // there when its rows run.
    QTemporaryDir folder_;
    std::unique_ptr<QWidget> window_;
    std::unique_ptr<Document> document_;
    std::unique_ptr<DialogScriptedServices> services_;
    // Declared last and so destroyed first, since it works on the window, the document and the
    // services above.
    std::unique_ptr<CommandInsertion> insertion_;
};

void InsertionTest::init()
{
    window_ = std::make_unique<QWidget>();
    window_->show();
    document_ = std::make_unique<Document>();
    document_->setEditorText(toU16(Before));
    // A selection of length 0 is a plain caret.
    document_->setSelection(Caret, 0);
    services_ = std::make_unique<DialogScriptedServices>();
    insertion_ = std::make_unique<CommandInsertion>(window_.get(), *document_, *services_);
}

void InsertionTest::cleanup()
{
    // The insertion goes before the window it was given. The document and the services stay until
    // the next init() replaces them, when no insertion uses them any more.
    insertion_.reset();
    window_.reset();
}

// Builds the expected text by putting the new text into Before at the caret, and wants the caret
// right behind it: for ***一時停止*** with its line break, 12 characters, that is 8 + 12 = 20. A
// failed QCOMPARE leaves only this helper, so the calling test goes on after it.
void InsertionTest::expectInserted(const QString& text)
{
    const QString expected = Before.left(Caret) + text + Before.mid(Caret);
    QCOMPARE(toQString(document_->editorText()), expected);
    QCOMPARE(document_->selectionStart(), Caret + static_cast<std::size_t>(text.size()));
    QCOMPARE(document_->selectionLength(), std::size_t(0));
    // The text must also have reached the scenario, under page 1, and not just the editor's side
    // of the document.
    QCOMPARE(toQString(document_->scenario().pageTexts[1]), expected);   // stored by the change rule
}

// The check for items that were cancelled or refused: the text and the start of the selection must
// be those set by init().
void InsertionTest::expectUnchanged()
{
    QCOMPARE(toQString(document_->editorText()), Before);
    QCOMPARE(document_->selectionStart(), Caret);
}

void InsertionTest::directItemsAtTheCaret_data()
{
    // These items open no dialog, so their rows need only a name and the fixed line.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    QTest::newRow("mnustop") << QStringLiteral("mnustop") << QStringLiteral("***一時停止***\r\n");
    QTest::newRow("mnucleartext") << QStringLiteral("mnucleartext") << QStringLiteral("***擬似改ページ***\r\n");
    QTest::newRow("mnuifend") << QStringLiteral("mnuifend") << QStringLiteral("***条件終了***\r\n");
    QTest::newRow("mnuendthegame") << QStringLiteral("mnuendthegame") << QStringLiteral("***終了***\r\n");
    QTest::newRow("mnustopmusic") << QStringLiteral("mnustopmusic") << QStringLiteral("***演奏中止***\r\n");
}

void InsertionTest::directItemsAtTheCaret()
{
    QFETCH(QString, item);
    QFETCH(QString, text);
    QVERIFY(runMenuItem(*insertion_, item));
    // The text before the caret keeps its line; the rest starts the next one.
    expectInserted(text);
}

void InsertionTest::replacesTheSelection()
{
    // "abcdef" starts at 5, so 6 to 9 are replaced; "a" stays in front of the command and "f"
    // moves to the next line.
    document_->setSelection(6, 4);   // "bcde"
    QVERIFY(runMenuItem(*insertion_, QStringLiteral("mnustop")));
    QCOMPARE(toQString(document_->editorText()), QStringLiteral("前の行\r\na***一時停止***\r\nf\r\n後"));
    // The command has 3 + 4 + 3 characters and a line break of two, 12 in all, so the caret ends
    // at 18.
    QCOMPARE(document_->selectionStart(), std::size_t(6 + 12));
}

void InsertionTest::headingsAndUnknownNames()
{
    // Headings are known names that do nothing. The result true therefore means that the name
    // belongs to this menu, not that something was inserted.
    for (const char16_t* heading : {u"mnusetsumei1", u"mnusetsumei2", u"mnusetsumei3", u"mnudata"})
        QVERIFY(runMenuItem(*insertion_, QString::fromUtf16(heading)));
    QVERIFY(!runMenuItem(*insertion_, QStringLiteral("mnuopen")));
    QVERIFY(!runMenuItem(*insertion_, QString()));
    expectUnchanged();
}

void InsertionTest::dialogItems_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("page move") << QStringLiteral("mnuautomove") << QStringLiteral("12")
                               << QStringLiteral("***ページ移動：12***\r\n");
    QTest::newRow("pause and page move") << QStringLiteral("mnustopmove") << QStringLiteral("5")
                                         << QStringLiteral("***一時停止***\r\n***ページ移動：5***\r\n");
    // The first line keeps the number as typed, 2.5, but only two branch lines follow, so the
    // fraction is dropped for the count. Each branch has a question mark in place of its target
    // page.
    QTest::newRow("choices") << QStringLiteral("mnuchoice") << QStringLiteral("2.5")
                             << QStringLiteral("***選択肢X2.5***\r\n***選択肢：1->?***\r\n***選択肢：2->?***\r\n");
    // With just the first box filled in, the condition is a single term, still in brackets.
    QTest::newRow("condition, one term") << QStringLiteral("mnuif") << QStringLiteral("A")
                                         << QStringLiteral("***条件開始：(A)***\r\n");
    QTest::newRow("text speed") << QStringLiteral("mnutextspeed") << QStringLiteral("0")
                                << QStringLiteral("***文章表示速度：0***\r\n");
    QTest::newRow("title") << QStringLiteral("mnutitle") << QStringLiteral("Chapter 1")
                           << QStringLiteral("***タイトル：Chapter 1***\r\n");
    // The slot number follows OFF directly, whereas the ON line below puts a colon before its file
    // name.
    QTest::newRow("quick save off") << QStringLiteral("mnuquicksaveoff") << QStringLiteral("3")
                                    << QStringLiteral("***クイックセーブOFF3***\r\n");
    QTest::newRow("quick save on, no slot") << QStringLiteral("mnuquicksaveon") << QStringLiteral("q2")
                                            << QStringLiteral("***クイックセーブON：q2***\r\n");
    QTest::newRow("save") << QStringLiteral("mnusavedata") << QStringLiteral("d1") << QStringLiteral("***セーブ：d1***\r\n");
    QTest::newRow("load") << QStringLiteral("mnuloaddata") << QStringLiteral("d1") << QStringLiteral("***ロード：d1***\r\n");
    // An empty entry is accepted here and gives a line with nothing after the colon.
    QTest::newRow("calculation, empty") << QStringLiteral("mnucal") << QString() << QStringLiteral("***計算：***\r\n");
}

void InsertionTest::dialogItems()
{
    QFETCH(QString, item);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    // The callback has to be in place before the item runs, because the run does not come back
    // until the dialog is closed.
    whenModal(typeAndOk(typed));
    QVERIFY(runMenuItem(*insertion_, item));
    expectInserted(text);
}

void InsertionTest::lineInputCaptionAndPrompt_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("title") << QStringLiteral("mnutitle") << QStringLiteral("タイトルの変更")
                           << QStringLiteral("タイトルバーに表示する文字を入力して下さい。");
    QTest::newRow("quick save off") << QStringLiteral("mnuquicksaveoff") << QStringLiteral("クイックセーブOFF")
                                    << QStringLiteral("OFFにするセーブ番号を入力して下さい。(1～9)");
}

void InsertionTest::lineInputCaptionAndPrompt()
{
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QString, prompt);
    QString seenCaption;
    QStringList seenLabels;
    // Capturing by reference works because the callback runs while runMenuItem() is still on the
    // stack, so the locals are alive.
    whenModal([&](QDialog* dialog) {
        seenCaption = dialog->windowTitle();
        for (QLabel* label : dialog->findChildren<QLabel*>())
            seenLabels << label->text();
        // The callback must end the dialog, and rejecting it lets expectUnchanged() be used at the
        // end.
        dialog->reject();
    });
    QVERIFY(runMenuItem(*insertion_, item));
    QCOMPARE(seenCaption, caption);
    // Comparing the whole list also proves that the prompt is the only label in the dialog.
    QCOMPARE(seenLabels, QStringList{prompt});
    expectUnchanged();
}

void InsertionTest::choiceRangeThenCancel()
{
    // 10 is refused with one message and the dialog stays open, so the second entry goes into the
    // same dialog. 3 is then accepted and gives the count line and three branches.
    whenModal([this](QDialog* dialog) {
        typeAndOk(QStringLiteral("10"))(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(services_->messages.size(), 1);
        typeAndOk(QStringLiteral("3"))(dialog);
    });
    QVERIFY(runMenuItem(*insertion_, QStringLiteral("mnuchoice")));
    expectInserted(QStringLiteral("***選択肢X3***\r\n***選択肢：1->?***\r\n***選択肢：2->?***\r\n***選択肢：3->?***\r\n"));
}

void InsertionTest::cancelLeavesTheEditor_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("closeBox");   // the close box instead of キャンセル
    // Each name gives two rows, one for the cancel button and one for the close box, so the 14
    // names make 28 rows.
    for (const char16_t* item : {u"mnuautomove", u"mnustopmove", u"mnuchoice", u"mnuif", u"mnutextspeed", u"mnutitle",
                                 u"mnuquicksaveoff", u"mnuquicksaveon", u"mnusavedata", u"mnuloaddata", u"mnucal",
                                 u"mnutextcolor", u"mnubackcolor", u"mnushowgraphiceffect"}) {
        const QString name = QString::fromUtf16(item);
        QTest::newRow((name + QStringLiteral(" cancel")).toUtf8().constData()) << name << false;
        QTest::newRow((name + QStringLiteral(" close")).toUtf8().constData()) << name << true;
    }
}

void InsertionTest::cancelLeavesTheEditor()
{
    QFETCH(QString, item);
    QFETCH(bool, closeBox);
    bool seen = false;
    whenModal([&](QDialog* dialog) {
        seen = true;
        // Not every dialog here has this text box, so it is filled in only where found. With an
        // entry in it, a cancel has something to throw away.
        if (auto* text = dialog->findChild<QLineEdit*>(QStringLiteral("Text1")))
            text->setText(QStringLiteral("1"));
        if (closeBox)
            dialog->close();
        else
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    });
    QVERIFY(runMenuItem(*insertion_, item));
    // Without this check, an item that opened no dialog at all would pass as unchanged.
    QVERIFY(seen);
    expectUnchanged();
}

void InsertionTest::colourModes()
{
    // The first dialog is accepted untouched and gives its preset, 黒; the second has its fourth
    // entry chosen and gives 赤.
    whenModal(pressOk);
    QVERIFY(runMenuItem(*insertion_, QStringLiteral("mnutextcolor")));
    whenModal([](QDialog* dialog) {
        dialog->findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(3);   // 赤
        pressOk(dialog);
    });
    QVERIFY(runMenuItem(*insertion_, QStringLiteral("mnubackcolor")));
    // The first insertion moves the caret behind its own line, so the second line follows it and
    // both can be checked as one text.
    expectInserted(QStringLiteral("***文字色：黒***\r\n***背景色：赤***\r\n"));
}

void InsertionTest::soundItems_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("text");
    // This file is never created: the item uses only the name in the path and does not open the
    // sound. The second byte of 表 in Shift_JIS is the same as a backslash, so cutting the path by
    // bytes in that encoding would damage the name.
    const QString folderPath = QDir(folder_.path()).filePath(QStringLiteral("snd/表示.wav"));
    QTest::newRow("sound") << QStringLiteral("mnusound") << folderPath << QStringLiteral("***効果音：表示.wav***\r\n");
    QTest::newRow("music") << QStringLiteral("mnubgm") << QStringLiteral("/game/town.mid") << QStringLiteral("***BGM：town.mid***\r\n");
    // An empty answer stands for a cancelled picker.
    QTest::newRow("cancelled") << QStringLiteral("mnubgm") << QString() << QString();
    // An answer with no folder part is treated like a cancel, and nothing is inserted.
    QTest::newRow("no folder") << QStringLiteral("mnusound") << QStringLiteral("door.wav") << QString();
}

void InsertionTest::soundItems()
{
    QFETCH(QString, item);
    QFETCH(QString, answer);
    QFETCH(QString, text);
    services_->openAnswers << answer;
    QVERIFY(runMenuItem(*insertion_, item));
    // The picker is asked once in each row, also when nothing is inserted afterwards.
    QCOMPARE(services_->pickerCalls.size(), 1);
    const auto& call = services_->pickerCalls[0];
    QCOMPARE(call.owner, window_.get());
    QCOMPARE(call.initialFolder, QDir::currentPath());
    // Both items offer the same three filters, so the checks need not depend on the row.
    QCOMPARE(call.filters.size(), 3);
    QCOMPARE(call.filters[0].description, QStringLiteral("Wavファイル(*.wav)"));
    QCOMPARE(call.filters[1].pattern, QStringLiteral("*.mid"));
    QCOMPARE(call.filters[2].description, QStringLiteral("全てのﾌｧｲﾙ(*.*)"));
    // An empty text column marks the rows in which the document must stay as it was.
    if (text.isEmpty())
        expectUnchanged();
    else
        expectInserted(text);
}

void InsertionTest::backgroundImage_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("text");
    // The picture really exists, because the size in the inserted line, here 640X480, is read from
    // the file.
    QTest::newRow("bmp") << writePicture(folder_.path(), QStringLiteral("title.bmp"), 640, 480, "BMP")
                         << QStringLiteral("***背景画像：title.bmp；640X480***\r\n");
    QTest::newRow("mag") << writePicture(folder_.path(), QStringLiteral("s.mag"), 320, 240, "MAG")
                         << QStringLiteral("***背景画像：s.mag；320X240***\r\n");
    QTest::newRow("cancelled") << QString() << QString();
    // The folder exists but the file does not, so no size can be read and nothing is inserted.
    QTest::newRow("unreadable") << QDir(folder_.path()).filePath(QStringLiteral("missing.bmp")) << QString();
}

void InsertionTest::backgroundImage()
{
    QFETCH(QString, answer);
    QFETCH(QString, text);
    services_->openAnswers << answer;
    QVERIFY(runMenuItem(*insertion_, QStringLiteral("mnushowgraphic")));
    QCOMPARE(services_->pickerCalls.size(), 1);
    QCOMPARE(services_->pickerCalls[0].owner, window_.get());
    QCOMPARE(services_->pickerCalls[0].filters[0].description, QStringLiteral("bmpファイル(*.bmp)"));
    if (text.isEmpty())
        expectUnchanged();
    else
        expectInserted(text);
}

void InsertionTest::backgroundImageWithEffect()
{
    // The picture and the effect are both asked for in one run, so the picker's answer and the
    // dialog's callback are set up beforehand.
    services_->openAnswers << writePicture(folder_.path(), QStringLiteral("title.bmp"), 640, 480, "BMP");
    whenModal([](QDialog* dialog) {
        // The cast is unchecked and relies on this item opening an EffectDialog and no other modal
        // dialog.
        auto* effect = static_cast<EffectDialog*>(dialog);
        // Option 3 and the ticked clear box together come out as 効果3B in the inserted line.
        effect->option(3)->setChecked(true);
        effect->clearBox()->setChecked(true);
        QTest::mouseClick(effect->okButton(), Qt::LeftButton);
    });
    QVERIFY(runMenuItem(*insertion_, QStringLiteral("mnushowgraphiceffect")));
    expectInserted(QStringLiteral("***背景画像：title.bmp；640X480；効果3B***\r\n"));
}

void InsertionTest::character()
{
    services_->openAnswers << writePicture(folder_.path(), QStringLiteral("girl.bmp"), 120, 200, "BMP");
    QSize frame;
    whenModal([&frame](QDialog* dialog) {
        auto* placement = static_cast<CharacterPlacementDialog*>(dialog);
        // The frame must have the size of the picture, 120 by 200. It is stored here and compared
        // after the run.
        frame = placement->frameSize();
        // The press alone sets the position, with no release sent: the point 100, 50 becomes
        // 100X50 in the line, ahead of the picture's size.
        QTest::mousePress(placement, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
        QTest::mouseClick(placement->okButton(), Qt::LeftButton);
    });
    QVERIFY(runMenuItem(*insertion_, QStringLiteral("mnucha")));
    QCOMPARE(frame, QSize(120, 200));
    expectInserted(QStringLiteral("***キャラクター：girl.bmp；100X50；120X200***\r\n"));
}

void InsertionTest::characterWithoutPicture()
{
    // A cancelled picker and an unreadable picture open no placement window.
    services_->openAnswers << QString() << QDir(folder_.path()).filePath(QStringLiteral("none.bmp"));
    bool opened = false;
    // Should a window open after all, accepting it lets the run end, and the flag then makes the
    // test fail.
    whenModal([&opened](QDialog* dialog) {
        opened = true;
        dialog->accept();
    });
    QVERIFY(runMenuItem(*insertion_, QStringLiteral("mnucha")));
    QVERIFY(runMenuItem(*insertion_, QStringLiteral("mnucha")));
    // Gives a window that opens late the time to be seen before the flag is read.
    QTest::qWait(50);
    QVERIFY(!opened);
    // The two answers are used up in turn, one for each run of the item.
    QCOMPARE(services_->pickerCalls.size(), 2);
    expectUnchanged();
}

void InsertionTest::fontDialogIsNotModal()
{
    // No callback is needed here: the item returns while the dialog is still open.
    QVERIFY(runMenuItem(*insertion_, QStringLiteral("mnufont")));
    FontDialog* dialog = openFontDialog();
    QVERIFY(dialog);
    QVERIFY(!dialog->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(dialog->fontList()->count() > 0);
    // Serves as a mark: if the second run opened a new dialog or reset this one, the 20 would be
    // gone.
    dialog->sizeBox()->setText(QStringLiteral("20"));
    // Once only: the item shows the same dialog with its contents.
    QVERIFY(runMenuItem(*insertion_, QStringLiteral("mnufont")));
    QCOMPARE(openFontDialog(), dialog);
    QCOMPARE(dialog->sizeBox()->text(), QStringLiteral("20"));
    // The author goes on editing; 決定 inserts at the caret of that moment.
    document_->setSelection(0, 0);
    dialog->fontList()->setCurrentIndex(0);
    // The name is read from the list, because the families on offer can differ between machines.
    const QString family = dialog->fontList()->itemText(0);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    // Neither bold nor italic is ticked, so the style part of the line reads ノーマル.
    const QString line = QStringLiteral("***フォント：") + family + QStringLiteral("；20；ノーマル***\r\n");
    QCOMPARE(toQString(document_->editorText()), line + Before);
    QCOMPARE(document_->selectionStart(), static_cast<std::size_t>(line.size()));
    // The dialog may go away only after some events have run, so this waits for it.
    QTRY_VERIFY(!openFontDialog());
    // The next opening starts afresh.
    QVERIFY(runMenuItem(*insertion_, QStringLiteral("mnufont")));
    FontDialog* fresh = openFontDialog();
    QVERIFY(fresh);
    // The 20 typed earlier and the chosen family must not carry over after 決定: the new dialog has
    // its preset size and no row chosen.
    QCOMPARE(fresh->sizeBox()->text(), QStringLiteral("16"));
    QCOMPARE(fresh->fontList()->currentIndex(), -1);
    QTest::mouseClick(fresh->cancelButton(), Qt::LeftButton);
    // The cancel inserts nothing more, so the document still holds just the one font line in front
    // of the old text.
    QCOMPARE(toQString(document_->editorText()), line + Before);
}

QTEST_MAIN(InsertionTest)
#include "test_insertion.moc"
