/*
 * Carries the text, selection, page boxes and page list both ways between the document and the
 * widgets. A widget's signal enters a slot, which compares the new state with the document and
 * calls the document inside run(). The document answers through the notification methods, which
 * set bits in pending_, and flush() copies the marked parts into the widgets. depth_ holds that
 * copying back until the outermost action ends, and updating_ silences the slots while flush()
 * writes. Caret positions are converted in both directions on the way.
 */
#include "ui/editor/document_mirror.h"

#include <QStringList>
#include <QTextCursor>

#include "ui/editor/editor_positions.h"
#include "ui/editor/editor_widget.h"
#include "ui/editor/page_box.h"
#include "ui/editor/page_list_widget.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"

namespace velmora {

DocumentMirror::DocumentMirror(Document& document, UiServices& services, QWidget* owner, MirroredWidgets widgets,
                               QObject* parent)
    : QObject(parent), document_(document), services_(services), owner_(owner), widgets_(widgets)
{
    document_.setView(this);
    document_.setShrinkQuestion(this);
    // The widgets are filled before they are connected, so the first texts reach no slot. depth_
    // is 0 here, so the copying happens at once.
    showAll();
    connectWidgets();
}

DocumentMirror::~DocumentMirror()
{
    // The document holds pointers to this object, so it must outlive the mirror and has to drop
    // them here.
    document_.setView(nullptr);
    document_.setShrinkQuestion(nullptr);
}

void DocumentMirror::connectWidgets()
{
    connect(widgets_.editor, &QPlainTextEdit::textChanged, this, &DocumentMirror::onEditorTextChanged);
    connect(widgets_.editor, &QPlainTextEdit::cursorPositionChanged, this,
            &DocumentMirror::onEditorSelectionChanged);
    // One caret movement can raise this signal and the one above; the second then finds the
    // positions already stored and changes nothing in the document.
    connect(widgets_.editor, &QPlainTextEdit::selectionChanged, this, &DocumentMirror::onEditorSelectionChanged);
    connect(widgets_.pageNumber, &QLineEdit::textChanged, this, &DocumentMirror::onPageNumberTyped);
    connect(widgets_.pageCount, &QLineEdit::textChanged, this, &DocumentMirror::onPageCountTyped);
    connect(widgets_.pageList, &QListWidget::itemSelectionChanged, this, &DocumentMirror::onListSelectionChanged);
    connect(widgets_.pageList, &PageListWidget::selectedEntryPressed, this, &DocumentMirror::onSelectedEntryPressed);
    connect(widgets_.pageList, &QListWidget::itemDoubleClicked, this, [this] { emit headingEditRequested(); });
    connect(widgets_.pageList, &PageListWidget::headingKeyPressed, this, [this] { emit headingEditRequested(); });
}

void DocumentMirror::run(const std::function<void()>& command)
{
    ++depth_;
    // The destructor does the closing work, so depth_ also comes down again when command throws. A
    // run() inside another raises depth_ to 2 and leaves it at 1, so nothing is copied or
    // signalled until the outer one ends.
    struct Leave {
        DocumentMirror* mirror;
        ~Leave()
        {
            // depth_ is 0 before any signal goes out, so a handler that calls run() starts an
            // outermost action of its own. shown comes once either way, from flush() or from the
            // line that stands in for it, and before actionEnded.
            if (--mirror->depth_ == 0) {
                // An action may change what no widget shows (a replacement on
                // other pages): the window is up to date all the same.
                if (!mirror->flush())
                    emit mirror->shown();
                emit mirror->actionEnded();
            }
        }
    } leave{this};
    command();
}

void DocumentMirror::showAll()
{
    // 127 without 64 leaves 63: everything is copied except the focus, which would otherwise jump
    // to the editor on each refresh.
    pending_ |= All & ~Focus;
    if (depth_ == 0)
        flush();
}

void DocumentMirror::mark(unsigned parts)
{
    pending_ |= parts;
    if (depth_ == 0)
        flush();
}

void DocumentMirror::editorChanged() { mark(Editor); }
void DocumentMirror::pageNumberBoxChanged() { mark(PageNumber); }
void DocumentMirror::pageCountBoxChanged() { mark(PageCount); }
void DocumentMirror::pageListChanged() { mark(ListEntries | ListSelection); }
void DocumentMirror::pageListSelectionChanged() { mark(ListSelection); }
void DocumentMirror::pageListVisibilityChanged(bool) { mark(ListVisibility); }
void DocumentMirror::editorFocusRequested() { mark(Focus); }

// Does not wait for the outermost action to end as mark() does, because the message box blocks in
// the middle of it. Parts marked after the answer are copied when that action ends.
bool DocumentMirror::confirmShrink()
{
    // The author sees the count typed so far behind the question.
    flush();
    return services_.askOkCancel(owner_,
                                 QStringLiteral("総ページ数を減らすと減らされたページのデータは消去されます。\r\n"
                                                "本当に変更して良いですか？"),
                                 QStringLiteral("警告"), false);
}

bool DocumentMirror::flush()
{
    // The bits are taken and cleared before any widget is written, so a part marked again during
    // the writing is not wiped out afterwards.
    const unsigned parts = pending_;
    pending_ = 0;
    if (parts == 0)
        return false;
    // The former value is put back, not false, so a flush() reached from inside another does not
    // wake the slots while the outer one is still writing.
    const bool wasUpdating = updating_;
    updating_ = true;
    if (parts & Editor)
        showEditor();
    // setText() moves the caret to the end of the box. Without the comparison, typing in the
    // middle of a number would throw the caret to the end after each key.
    if ((parts & PageNumber) && widgets_.pageNumber->text() != toQString(document_.pageNumberBox()))
        widgets_.pageNumber->setText(toQString(document_.pageNumberBox()));
    if ((parts & PageCount) && widgets_.pageCount->text() != toQString(document_.pageCountBox()))
        widgets_.pageCount->setText(toQString(document_.pageCountBox()));
    if (parts & ListEntries)
        showListEntries();
    // The entries come first because the selected row may be one that was just added. Adding or
    // removing rows can also disturb the list's own current row, so changed entries always bring
    // the selection along.
    if (parts & (ListEntries | ListSelection))
        showListSelection();
    if (parts & ListVisibility)
        widgets_.pageList->setVisible(document_.pageListVisible());
    if (parts & Focus)
        widgets_.editor->setFocus(Qt::OtherFocusReason);
    updating_ = wasUpdating;
    emit shown();
    return true;
}

void DocumentMirror::showEditor()
{
    EditorWidget& editor = *widgets_.editor;
    const std::u16string& text = document_.editorText();
    const QString shown = toEditorText(text);
    const QString current = editorRawText(editor);
    if (current != shown) {
        // shownResets_ starts at the highest 64-bit value, so the first differing text normally
        // takes the setPlainText() branch. The count is stored below even when the texts were
        // equal; otherwise the next small edit would be taken for a new page.
        if (document_.editorResets() != shownResets_)
            editor.setPlainText(shown);
        else
            editChangedRange(current, shown);
    }
    shownResets_ = document_.editorResets();
    const int start = toEditorPosition(text, document_.selectionStart());
    const int end = toEditorPosition(text, document_.selectionStart() + document_.selectionLength());
    QTextCursor cursor = editor.textCursor();
    // selectionStart() and selectionEnd() come in ascending order whichever way the author
    // dragged, so a backward selection compares equal too.
    if (cursor.selectionStart() == start && cursor.selectionEnd() == end)
        return;   // keeps the direction in which the author selected
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

// Narrows the change to the stretch that differs: from abcd to abXd the prefix is 2 and the suffix
// 1, so only c is replaced by X. flush() has set updating_ by now, so the signals of these edits
// are ignored.
void DocumentMirror::editChangedRange(const QString& from, const QString& to)
{
    const qsizetype limit = qMin(from.size(), to.size());
    qsizetype prefix = 0;
    while (prefix < limit && from[prefix] == to[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // Subtracting prefix keeps both ends from claiming the same characters. From aa to aaa the
    // prefix is 2 and the suffix has to stay 0; counted freely it would reach 2 and the removed
    // length would be negative.
    while (suffix < limit - prefix && from[from.size() - 1 - suffix] == to[to.size() - 1 - suffix])
        ++suffix;
    // A surrogate pair is changed whole: the cursor cannot stand inside one.
    if (prefix > 0 && from[prefix - 1].isHighSurrogate())
        --prefix;
    if (suffix > 0 && from[from.size() - suffix].isLowSurrogate())
        --suffix;
    const QString removed = from.mid(prefix, from.size() - prefix - suffix);
    const QString inserted = to.mid(prefix, to.size() - prefix - suffix);
    QTextCursor cursor(widgets_.editor->document());
    // The block makes all the replacements below a single step for the widget.
    cursor.beginEditBlock();
    const QStringList oldLines = removed.split(QLatin1Char('\n'));
    const QStringList newLines = inserted.split(QLatin1Char('\n'));
    // split() returns one element even for an empty string, so an insertion within one line takes
    // this branch as well, with 1 against 1.
    if (oldLines.size() == newLines.size()) {
        // Changes on several lines that keep the line count (a replacement
        // across the page) are made line by line, from the last, so the lines
        // between them, and a caret there, are left alone.
        qsizetype end = from.size() - suffix;
        // Positions count in the old text, and working backwards keeps them valid, since an edit
        // only shifts what follows it. From a, b, c to x, b, z on three lines, end starts at 5: c
        // at 4 to 5 is replaced, end becomes 3, b is skipped, end becomes 1, and a at 0 to 1 is
        // replaced. The minus 1 steps over the line break.
        for (qsizetype i = oldLines.size() - 1; i >= 0; --i) {
            const qsizetype start = end - oldLines[i].size();
            if (oldLines[i] != newLines[i]) {
                cursor.setPosition(static_cast<int>(start));
                cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
                cursor.insertText(newLines[i]);
            }
            end = start - 1;
        }
    } else {
        cursor.setPosition(static_cast<int>(prefix));
        cursor.setPosition(static_cast<int>(from.size() - suffix), QTextCursor::KeepAnchor);
        cursor.insertText(inserted);
    }
    cursor.endEditBlock();
}

void DocumentMirror::showListEntries()
{
    PageListWidget& list = *widgets_.pageList;
    const std::vector<std::u16string>& entries = document_.pageList();
    const int wanted = static_cast<int>(entries.size());
    list.setUpdatesEnabled(false);
    // Items are matched by row, so when an entry in the middle goes, the last item is dropped and
    // the texts before it are rewritten. takeItem() gives up ownership, hence the delete.
    while (list.count() > wanted)
        delete list.takeItem(list.count() - 1);
    for (int i = 0; i < list.count(); ++i) {
        const QString entry = toQString(entries[static_cast<std::size_t>(i)]);
        if (list.item(i)->text() != entry)
            list.item(i)->setText(entry);
    }
    QStringList added;
    // Going from 7 entries to 10 collects rows 7, 8 and 9 and adds them in one call.
    for (int i = list.count(); i < wanted; ++i)
        added.append(toQString(entries[static_cast<std::size_t>(i)]));
    list.addItems(added);
    list.setUpdatesEnabled(true);
}

void DocumentMirror::showListSelection()
{
    PageListWidget& list = *widgets_.pageList;
    const int row = document_.selectedEntry();
    if (row < 0 || row >= list.count()) {
        list.clearSelection();
        list.setCurrentIndex(QModelIndex());
        return;
    }
    // Qt keeps the current row apart from the selected one, and a Ctrl+click can leave a row
    // current but not selected, so both are compared.
    if (list.selectedRow() != row || list.currentRow() != row)
        list.setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    list.scrollToItem(list.item(row));
}

void DocumentMirror::onEditorTextChanged()
{
    if (updating_)
        return;
    run([this] {
        std::u16string text = fromEditorText(editorRawText(*widgets_.editor));
        // Qt also reports textChanged when only formatting changed, so equal text is no edit, and
        // at most the selection is passed on.
        if (text == document_.editorText()) {
            forwardEditorSelection();
            return;
        }
        // The widget's selection belongs to the new text; both go in one step.
        const QTextCursor cursor = widgets_.editor->textCursor();
        // Both positions are worked out against the new text before it is moved into the document,
        // as its content is not to be relied on after that.
        const std::size_t start = toDocumentPosition(text, cursor.selectionStart());
        const std::size_t end = toDocumentPosition(text, cursor.selectionEnd());
        document_.applyUserEdit(std::move(text), start, end - start);
    });
}

void DocumentMirror::onEditorSelectionChanged()
{
    if (updating_)
        return;
    // While a typed change is on its way the positions belong to the new text;
    // onEditorTextChanged forwards them with it.
    if (fromEditorText(editorRawText(*widgets_.editor)) != document_.editorText())
        return;
    run([this] { forwardEditorSelection(); });
}

// Needs the widget and the document to hold the same text, since the positions are converted
// against the document's. Both callers check this first.
void DocumentMirror::forwardEditorSelection()
{
    const QTextCursor cursor = widgets_.editor->textCursor();
    const std::u16string& text = document_.editorText();
    const std::size_t start = toDocumentPosition(text, cursor.selectionStart());
    const std::size_t end = toDocumentPosition(text, cursor.selectionEnd());
    if (start != document_.selectionStart() || end - start != document_.selectionLength())
        document_.setSelection(start, end - start);
}

void DocumentMirror::onPageNumberTyped(const QString& text)
{
    if (updating_)
        return;
    // If the document settles on another value than the one typed and reports it, the box is
    // corrected when this action ends.
    run([&] {
        std::u16string typed = toU16(text);
        if (typed != document_.pageNumberBox())
            document_.setPageNumberBox(std::move(typed));
    });
}

void DocumentMirror::onPageCountTyped(const QString& text)
{
    if (updating_)
        return;
    // A question raised through confirmShrink() in here opens its message box inside this action,
    // while depth_ is still above 0.
    run([&] {
        std::u16string typed = toU16(text);
        if (typed != document_.pageCountBox())
            document_.setPageCountBox(std::move(typed));
    });
}

void DocumentMirror::onListSelectionChanged()
{
    if (updating_)
        return;
    run([this] {
        // A negative row is a cleared selection and is not passed on; the bit set below makes
        // flush() select the document's row again. Setting it directly is enough, because depth_
        // is at least 1 inside run().
        const int row = widgets_.pageList->selectedRow();
        if (row >= 0 && row != document_.selectedEntry())
            document_.selectEntry(row);
        // A Ctrl+click can clear the selection; the list shows the model's.
        pending_ |= ListSelection;
    });
}

void DocumentMirror::onSelectedEntryPressed(int row)
{
    if (updating_)
        return;
    // There is no comparison with selectedEntry() as in onListSelectionChanged(), because here the
    // row is expected to be the selected one already.
    run([&] { document_.selectEntry(row); });
}

} // namespace velmora
