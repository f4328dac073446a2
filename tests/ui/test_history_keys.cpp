// The document's history from the keyboard and the menus of the real window:
// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y from the editor and the page list, the
// context menu's items, a new scenario's empty history, and model edits that
// reach the editor as edits of a range (caret and scroll kept).
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include "support/window_fixture.h"
#include "ui/aids/search_dialog.h"
#include "ui/aids/tools_menu.h"
#include "ui/editor/document_mirror.h"

using namespace velmora;
using velmora::testing::WindowFixture;

namespace {

// Drives the real main window with key presses and menu actions, then compares what the editor
// shows with the Document and with the enabled state of the undo and redo items. Each test builds
// its own ActiveWindow, so no history carries over from one test to the next. The constructor
// activates the window before it focuses the editor, because Qt matches window shortcuts and
// reports hasFocus() only for the active window. Tests that edit the model directly do it inside
// mirror().run and then look at the widget.
struct ActiveWindow : WindowFixture {
    ActiveWindow()
    {
        window->activateWindow();
        // A timeout here only logs a warning; the test goes on and its later focus and key checks
        // decide the result.
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the main window did not become active");
        editor()->setFocus();
    }

    // The target widget is a parameter so that the same shortcut can be tried from the editor and
    // from the page list.
    void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) const
    {
        QTest::keyClick(widget, key, modifiers);
    }
};

} // namespace

class TestHistoryKeys : public QObject {
    Q_OBJECT
private slots:
    void ctrlZAfterAnInsertionRestoresTheTextBeforeIt()
    {
        ActiveWindow f;
        WindowFixture::type(f.editor(), QStringLiteral("ab"));
        f.item("mnustop")->trigger();
        QVERIFY(f.editorText().contains(QStringLiteral("***一時停止***")));
        // One undo must take back the whole inserted line with its line end; a second one takes
        // back the typed "ab" as a single step.
        f.press(f.editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.editorText(), QStringLiteral("ab"));
        // The model is compared separately, since the widget could go back while the Document kept
        // the inserted line.
        QCOMPARE(f.window->document().editorText(), std::u16string(u"ab"));
        QCOMPARE(f.editor()->textCursor().position(), 2);   // where the insertion was
        f.press(f.editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.editorText(), QString());
    }

    void ctrlShiftZAndCtrlYRedoFromTheEditor()
    {
        ActiveWindow f;
        WindowFixture::type(f.editor(), QStringLiteral("xyz"));
        QVERIFY(f.editor()->hasFocus());
        f.press(f.editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.editorText(), QString());
        f.press(f.editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.editorText(), QStringLiteral("xyz"));
        f.press(f.editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.editorText(), QString());
        f.press(f.editor(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.editorText(), QStringLiteral("xyz"));
        QVERIFY(f.editor()->hasFocus());
        // The redo brought the history to its newest step: nothing is left to redo, while the
        // typing can be undone again.
        QVERIFY(!f.item("editRedo")->isEnabled());
        QVERIFY(f.item("editUndo")->isEnabled());
    }

    void undoFromThePageListShowsThePageOfTheChange()
    {
        ActiveWindow f;
        WindowFixture::type(f.editor(), QStringLiteral("one"));
        f.item("mnunext")->trigger();   // page 2 added
        WindowFixture::type(f.editor(), QStringLiteral("two"));
        // Going back to page 1 first means that the page number 2 seen after the undo can only
        // come from the undo itself.
        f.clickEntry(0);
        f.pageList()->setFocus();
        f.press(f.pageList(), Qt::Key_Z, Qt::ControlModifier);   // "two" on page 2
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("2"));
        QCOMPARE(f.editorText(), QString());
        f.press(f.pageList(), Qt::Key_Z, Qt::ControlModifier);   // page 2 itself
        QCOMPARE(f.entries(), QStringList({QStringLiteral("1:")}));
        QCOMPARE(f.pageCount()->text(), QStringLiteral("1"));
        QCOMPARE(f.editorText(), QStringLiteral("one"));
        // The redos run in the opposite order to the undos: the first brings page 2 back, the
        // second its text "two", so page 2 is the one shown at the end.
        f.press(f.pageList(), Qt::Key_Y, Qt::ControlModifier);
        f.press(f.pageList(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.entries().size(), 2);
        QCOMPARE(f.editorText(), QStringLiteral("two"));
    }

    // A replacement on other pages only changes nothing the window shows, and
    // still it can be undone at once.
    void aChangeToOtherPagesOnlyEnablesUndo()
    {
        ActiveWindow f;
        ScenarioData data;
        data.entries = {u"1:", u"2:"};
        data.texts = {u"one", u"two"};
        f.window->mirror().run([&] { f.window->document().loadScenario(data, u""); });
        // Loading a scenario is not an undoable step, so the item's later change to enabled is due
        // to the replacement alone.
        QVERIFY(!f.item("editUndo")->isEnabled());
        f.window->mirror().run([&] {
            // The pair holds a page number counted from 1 and the new text: {2, "changed"} leaves
            // page 1, the page on show, as it was.
            f.window->document().replacePageTexts({{2, u"changed"}}, StepKind::ReplaceAll, {});
        });
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("1"));
        QVERIFY(f.item("editUndo")->isEnabled());
    }

    void theContextMenusShowTheHistoryItems()
    {
        ActiveWindow f;
        WindowFixture::type(f.editor(), QStringLiteral("q"));
        // The event is sent to the viewport, which is the widget inside a scroll area that
        // receives such events; it needs the position both in local and in global coordinates.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), f.editor()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(f.editor()->viewport(), &event);
        QPointer<QMenu> shown;
        // The assignment sits inside the polled condition, so it is repeated until a popup is
        // active or the wait runs out.
        QTRY_VERIFY((shown = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        const QList<QAction*> items = shown->actions();
        shown->close();
        QVERIFY(items.contains(f.item("editUndo")));
        QVERIFY(items.contains(f.item("editRedo")));
        // "edit-undo" is the object name Qt gives the undo action of its own standard text menu.
        // That action works on the widget's private undo stack, not on the Document's history, so
        // it must not appear beside the window's item.
        for (QAction* item : items)
            QVERIFY(item->objectName() != QStringLiteral("edit-undo"));
        QVERIFY(f.pageList()->actions().contains(f.item("editUndo")));
        QVERIFY(f.pageList()->actions().contains(f.item("editRedo")));
    }

    void aNewScenarioLeavesNothingToUndo()
    {
        ActiveWindow f;
        Document& document = f.window->document();
        f.window->mirror().run([&] { document.loadScenario({{u"1:"}, {u"雨の日"}}, u""); });
        SearchDialog* search = f.window->tools().search();
        search->findBox()->setText(QStringLiteral(u"雨"));
        search->replaceBox()->setText(QStringLiteral(u"雪"));
        // The page holds 雨 once, so one replacement is reported. It also leaves the scenario
        // changed, which sets up the question answered below.
        QCOMPARE(search->replaceEverywhere(), 1);
        QVERIFY(f.item("toolsUndoReplace")->isEnabled());
        QVERIFY(search->undoButton()->isEnabled());
        // The answer has to be queued before the trigger, because the question about unsaved
        // changes is asked while the action runs.
        f.services.saveChangesAnswers.enqueue(SaveChangesAnswer::Discard);
        f.item("mnunew")->trigger();
        QVERIFY(!f.item("toolsUndoReplace")->isEnabled());
        QVERIFY(!search->undoButton()->isEnabled());
        QVERIFY(!f.item("editUndo")->isEnabled());
        // Called directly, past the disabled button, to show that the replacement is really
        // forgotten and not just out of reach.
        QVERIFY(!search->undoReplaceAll());
        f.press(f.editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.editorText(), QString());
        QCOMPARE(f.entries(), QStringList({QStringLiteral("1:")}));
    }

    void aModelEditKeepsTheCaretAndTheScrollPosition()
    {
        ActiveWindow f;
        Document& document = f.window->document();
        std::u16string page;
        // Every tenth line lacks the "…", so the lines are not all alike. The text ends in a line
        // end, which gives the editor 301 blocks, the last one empty.
        for (int line = 1; line <= 300; ++line)
            page += u"行 X " + std::u16string(line % 10 == 0 ? u"" : u"…") + u"\r\n";
        f.window->mirror().run([&] { document.loadScenario({{u"1:"}, {page}}, u""); });
        QPlainTextEdit* editor = f.editor();
        QTextCursor cursor(editor->document()->findBlockByNumber(200));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
        editor->setTextCursor(cursor);
        editor->centerCursor();
        const int scroll = editor->verticalScrollBar()->value();
        // With the view at the very top, a jump to the top would go unnoticed, so the test insists
        // on a scrolled view.
        QVERIFY(scroll > 0);
        // A replace-all that changes line 3 (before the caret) and line 290 (after it).
        std::u16string changed = page;
        const std::size_t third = changed.find(u"X", changed.find(u"\r\n", changed.find(u"\r\n") + 2));
        changed.replace(third, 1, u"YY");
        const std::size_t late = changed.rfind(u"X", changed.size() - 30);
        changed.replace(late, 1, u"ZZZ");
        f.window->mirror().run([&] { document.replacePageTexts({{1, changed}}); });
        QCOMPARE(editor->toPlainText(), QString::fromStdU16String(changed).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // "YY" is one character longer than "X" and lies before the caret, so the absolute
        // position moves by one. Block and column are what must stay the same.
        QCOMPARE(editor->textCursor().blockNumber(), 200);
        QCOMPARE(editor->textCursor().positionInBlock(), 2);
        // Neither replacement adds or removes a line, so the same scroll value means the same
        // lines in view.
        QCOMPARE(editor->verticalScrollBar()->value(), scroll);
        // Its undo is an edit of the same ranges: still where the author was.
        f.press(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor->toPlainText(), QString::fromStdU16String(page).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QCOMPARE(editor->verticalScrollBar()->value(), scroll);
    }
};

QTEST_MAIN(TestHistoryKeys)
#include "test_history_keys.moc"
