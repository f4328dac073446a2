// The page rules through the real widgets: typing in the editor and the two
// boxes, clicking the list, the previous and next page items.
#include <QTest>
#include <QTextCursor>

#include "support/window_fixture.h"
#include "ui/editor/document_mirror.h"
#include "ui/app/qt_text.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Makes count pages through the count box (raising asks nothing).
void makePages(WindowFixture& f, int count)
{
    f.retype(f.pageCount(), QString::number(count));
    // A mismatch returns from this helper only; the calling test records the failure and carries
    // on with the wrong number of pages.
    QCOMPARE(f.pageList()->count(), count);
}

QString pageText(WindowFixture& f, int page)
{
    // The page number is used as the index without subtracting one, so page 1 is element 1 of
    // pageTexts. An index past the end throws.
    return toQString(f.window->document().scenario().pageTexts.at(static_cast<std::size_t>(page)));
}

} // namespace

class PageNavigationTest : public QObject {
    Q_OBJECT
private slots:
    void startUpState()
    {
        WindowFixture f;
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("1"));
        QCOMPARE(f.pageCount()->text(), QStringLiteral("1"));
        QCOMPARE(f.entries(), QStringList{QStringLiteral("1:")});
        // The single entry exists from the start, but no row is selected until a click or a page
        // command selects one.
        QCOMPARE(f.selectedRow(), -1);
        QCOMPARE(f.editorText(), QString());
        QVERIFY(!f.window->document().isModified());
    }

    void typingOneThenTwoCreatesPagesUpToTwelve()
    {
        WindowFixture f;
        makePages(f, 3);
        // Raising the count leaves the number box on 1, so it is moved to 3 first; the 1 typed
        // next is then a real change of page.
        f.window->document().setPageNumberBox(u"3");
        f.pageNumber()->setFocus();
        // With everything selected the first key replaces the 3, and the second is appended to the
        // 1. The rule runs after each key: first for page 1, which exists, then for page 12, which
        // does not and makes the list grow from 3 to 12.
        f.pageNumber()->selectAll();
        QTest::keyClick(f.pageNumber(), Qt::Key_1);
        QCOMPARE(f.window->document().scenario().currentPage, 1);
        QCOMPARE(f.pageList()->count(), 3);
        QTest::keyClick(f.pageNumber(), Qt::Key_2);
        QCOMPARE(f.window->document().scenario().currentPage, 12);
        QCOMPARE(f.pageList()->count(), 12);
        QCOMPARE(f.pageList()->item(11)->text(), QStringLiteral("12:"));
        QCOMPARE(f.pageCount()->text(), QStringLiteral("12"));
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("12"));
        QCOMPARE(f.selectedRow(), 11);
        QVERIFY(f.services.shown.isEmpty());
    }

    void typingOverTheSameTextIsNoChange()
    {
        WindowFixture f;
        makePages(f, 3);
        f.clickEntry(1);
        WindowFixture::type(f.editor(), QStringLiteral("二ページ目"));
        // Typing the page text has set the modified flag, so it is cleared here; the last check
        // then sees only what retyping the page number does.
        f.window->document().setModified(false);
        // Qt reports a change for "2" typed over the selected "2"; the model does not.
        f.retype(f.pageNumber(), QStringLiteral("2"));
        QCOMPARE(f.window->document().scenario().currentPage, 2);
        QCOMPARE(f.editorText(), QStringLiteral("二ページ目"));
        QVERIFY(!f.window->document().isModified());
    }

    void shrinkQuestionAnswers_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    void shrinkQuestionAnswers()
    {
        QFETCH(bool, ok);
        WindowFixture f;
        makePages(f, 5);
        // Page 5 is made current because it is one of the pages that shrinking to 3 removes; this
        // is what tests where the current page goes.
        f.clickEntry(4);
        WindowFixture::type(f.editor(), QStringLiteral("五"));
        // The question is asked while the count is being typed, so its answer must be queued
        // before the retype.
        f.services.okCancelAnswers.enqueue(ok);
        f.retype(f.pageCount(), QStringLiteral("3"));
        const QList<ShownBox> asked = f.services.of(ShownBox::OkCancel);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QStringLiteral("総ページ数を減らすと減らされたページのデータは消去されます。\r\n"
                                               "本当に変更して良いですか？"));
        QCOMPARE(asked[0].title, QStringLiteral("警告"));
        QVERIFY(!asked[0].okIsDefault);
        if (ok) {
            QCOMPARE(f.entries(), (QStringList{QStringLiteral("1:"), QStringLiteral("2:"), QStringLiteral("3:")}));
            // The current page 5 is gone, so the last remaining page takes its place, and the
            // editor shows the empty text of page 3 instead of 五.
            QCOMPARE(f.pageNumber()->text(), QStringLiteral("3"));
            QCOMPARE(f.pageCount()->text(), QStringLiteral("3"));
            QCOMPARE(f.editorText(), QString());
        } else {
            // After Cancel the box itself goes back from the typed 3 to 5, and the page, its text
            // and the list stay as they were.
            QCOMPARE(f.pageCount()->text(), QStringLiteral("5"));
            QCOMPARE(f.pageList()->count(), 5);
            QCOMPARE(f.pageNumber()->text(), QStringLiteral("5"));
            QCOMPARE(f.editorText(), QStringLiteral("五"));
        }
        QVERIFY(f.services.allAnswered());
    }

    void raisingTheCountKeepsThePage()
    {
        WindowFixture f;
        makePages(f, 3);
        f.clickEntry(1);
        WindowFixture::type(f.editor(), QStringLiteral("中"));
        f.retype(f.pageCount(), QStringLiteral("6"));
        // Entries 0 to 2 were there before, so mid(3) leaves just the added pages 4 to 6.
        QCOMPARE(f.entries().mid(3), (QStringList{QStringLiteral("4:"), QStringLiteral("5:"), QStringLiteral("6:")}));
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("2"));
        QCOMPARE(f.editorText(), QStringLiteral("中"));
    }

    void reselectingTheSelectedEntryRunsTheClickRule()
    {
        WindowFixture f;
        makePages(f, 3);
        f.clickEntry(2);
        // A text that is no number stays in the box and changes nothing.
        f.retype(f.pageNumber(), QStringLiteral("x"));
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("x"));
        QCOMPARE(f.window->document().scenario().currentPage, 3);
        // Qt reports no selection change for this click; the rule runs all the same.
        f.clickEntry(2);
        // The current page was 3 all along, so the proof that the click rule ran is the box: its x
        // has been replaced by the page number.
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("3"));
    }

    void keyboardMovesThroughTheList()
    {
        WindowFixture f;
        makePages(f, 3);
        f.clickEntry(0);
        // The key moves the selection without a mouse click, and the page must follow it just as
        // it follows clickEntry.
        QTest::keyClick(f.pageList(), Qt::Key_Down);
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("2"));
        QTest::keyClick(f.pageList(), Qt::Key_End);
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("3"));
        QCOMPARE(f.window->document().scenario().currentPage, 3);
    }

    void previousAndNextPage()
    {
        WindowFixture f;
        f.item("mnumae")->trigger();
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("1"));
        // There is no page before 1, so the page stays, yet the command still selects its entry;
        // at start-up the selected row was -1.
        QCOMPARE(f.selectedRow(), 0);
        makePages(f, 3);
        f.clickEntry(2);
        f.item("mnunext")->trigger();
        // Page 3 was the last one, so going forward appends page 4, moves to it and raises the
        // count box with it.
        QCOMPARE(f.entries().size(), 4);
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("4"));
        QCOMPARE(f.pageCount()->text(), QStringLiteral("4"));
        QCOMPARE(f.selectedRow(), 3);
        QCOMPARE(f.editorText(), QString());
        f.item("mnumae")->trigger();
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("3"));
        QCOMPARE(f.selectedRow(), 2);
    }

    void boxesTakeFourCharactersButShowTheNextPageWhole()
    {
        WindowFixture f;
        // Typed one key at a time, the fifth 9 is refused, which leaves 9999; that page does not
        // exist yet, so the pages up to it are created.
        f.retype(f.pageNumber(), QStringLiteral("99999"));
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("9999"));
        QCOMPARE(f.pageCount()->text(), QStringLiteral("9999"));
        f.item("mnunext")->trigger();
        // The limit of four characters holds for typing only. Text set by the program may be
        // longer, and cutting it here would show 1000 for page 10000.
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("10000"));
        QCOMPARE(f.pageCount()->text(), QStringLiteral("10000"));
        QCOMPARE(f.pageList()->item(9999)->text(), QStringLiteral("10000:"));
        QVERIFY(f.services.shown.isEmpty());   // no shrink question
        // Typing more into the full box is refused; deleting is not.
        f.pageCount()->setFocus();
        // The cursor goes to the end with nothing selected; typing over a selection would replace
        // text, not lengthen it, and so would not test the limit.
        f.pageCount()->end(false);
        QTest::keyClick(f.pageCount(), Qt::Key_5);
        QCOMPARE(f.pageCount()->text(), QStringLiteral("10000"));
        QVERIFY(f.pageCount()->alignment() & Qt::AlignRight);
    }

    void editorTextIsStoredWithCrLfAtOnce()
    {
        WindowFixture f;
        makePages(f, 2);
        f.clickEntry(0);
        f.editor()->setFocus();
        WindowFixture::type(f.editor(), QStringLiteral("一行目"));
        QTest::keyClick(f.editor(), Qt::Key_Return);
        WindowFixture::type(f.editor(), QStringLiteral("二行目"));
        // The widget breaks lines with a single LF while the stored page text uses CR LF, so the
        // Return key must arrive in the document as two characters.
        QCOMPARE(pageText(f, 1), QStringLiteral("一行目\r\n二行目"));
        QVERIFY(f.window->document().isModified());
        f.clickEntry(1);
        QCOMPARE(f.editorText(), QString());
        f.clickEntry(0);
        // Coming back to page 1 converts the other way: the stored CR LF shows as one LF again.
        QCOMPARE(f.editorText(), QStringLiteral("一行目\n二行目"));
    }

    void selectionFollowsTheEditorAcrossLineBreaks()
    {
        WindowFixture f;
        f.window->mirror().run([&] { f.window->document().setEditorText(u"ab\r\ncd\r\nef"); });
        QCOMPARE(f.editorText(), QStringLiteral("ab\ncd\nef"));
        QTextCursor cursor = f.editor()->textCursor();
        cursor.setPosition(3);                              // before "cd"
        cursor.setPosition(8, QTextCursor::KeepAnchor);     // after "ef"
        f.editor()->setTextCursor(cursor);
        // The widget counts a break as one character and the document as two. Widget position 3
        // has one break before it and becomes 4; position 8 has two and becomes 10, which gives a
        // length of 10 - 4 = 6.
        QCOMPARE(f.window->document().selectionStart(), std::size_t(4));
        QCOMPARE(f.window->document().selectionLength(), std::size_t(6));
        QCOMPARE(toQString(f.window->document().selectedText()), QStringLiteral("cd\r\nef"));
        // And the other way: what the model selects, the widget shows.
        f.window->document().setSelection(8, 2);
        // Document position 8 lies behind both breaks, so it is widget position 6, where ef
        // begins.
        QCOMPARE(f.editor()->textCursor().selectedText(), QStringLiteral("ef"));
        // An insertion through the model replaces the widget's selection.
        f.window->document().replaceSelection(u"***一時停止***\r\n");
        QCOMPARE(f.editorText(), QStringLiteral("ab\ncd\n***一時停止***\n"));
        // The cursor ends behind the inserted text, which is also the end of the whole text
        // because ef was last and has been replaced.
        QCOMPARE(f.editor()->textCursor().position(), f.editorText().size());
    }

    void newScenarioOfAnUnchangedScenarioAsksNothing()
    {
        WindowFixture f;
        f.item("mnunew")->trigger();
        QVERIFY(f.services.shown.isEmpty());
        QCOMPARE(f.entries(), QStringList{QStringLiteral("1:")});
    }
};

QTEST_MAIN(PageNavigationTest)
#include "test_page_navigation.moc"
