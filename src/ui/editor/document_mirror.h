#pragma once
// Keeps the four controls of the main window in step with the Document. User
// actions on the widgets go to the Document's rules; the Document's changes
// come back through DocumentView and are copied into the widgets while the
// widgets' own signals are ignored, so nothing echoes back.
//
// Qt's signals do not match the rules one to one, so the mirror decides from
// the model: a box or editor text equal to what the Document holds is no
// change (typing "1" over a selected "1"), and pressing the entry that is
// already selected runs the list click rule although Qt reports nothing.
//
// Inside run() (and inside the forwarding of a user action) the Document's
// notifications only mark what changed; the widgets are brought up to date
// once when the outermost action ends. Outside one, they are updated at once.
//
// A change of the editor's text that the Document made as an edit (an
// insertion, an undo, a replacement on the page shown) is applied to the
// widget as an edit of the range that differs, so the caret, the scroll
// position and the colouring of the other lines stay; only a page shown anew
// (Document::editorResets) replaces the widget's whole text.
#include <QObject>
#include <functional>

#include "core/document/scenario.h"

class QWidget;

namespace velmora {

class EditorWidget;
class PageBox;
class PageListWidget;
class UiServices;

struct MirroredWidgets {
    EditorWidget* editor = nullptr;
    PageBox* pageNumber = nullptr;
    PageBox* pageCount = nullptr;
    PageListWidget* pageList = nullptr;
};

class DocumentMirror : public QObject, public DocumentView, public ShrinkQuestion {
    Q_OBJECT
public:
    DocumentMirror(Document& document, UiServices& services, QWidget* owner, MirroredWidgets widgets,
                   QObject* parent = nullptr);
    ~DocumentMirror() override;

    // Runs a command on the Document and shows its outcome once at the end.
    void run(const std::function<void()>& command);
    // Copies the whole Document into the widgets.
    void showAll();

    // DocumentView
    void editorChanged() override;
    void pageNumberBoxChanged() override;
    void pageCountBoxChanged() override;
    void pageListChanged() override;
    void pageListSelectionChanged() override;
    void pageListVisibilityChanged(bool visible) override;
    void editorFocusRequested() override;

    // ShrinkQuestion: the real message box, answered through UiServices.
    bool confirmShrink() override;

signals:
    // An entry of the page list was double-clicked (its page is current).
    void headingEditRequested();
    // The outermost action on the Document ended, with the widgets up to
    // date: anything may have changed (or nothing, as for a caret move).
    void actionEnded();
    // The widgets were brought up to date after a change, and at the end of
    // every outermost action.
    void shown();

private:
    enum Part : unsigned {
        Editor = 1,
        PageNumber = 2,
        PageCount = 4,
        ListEntries = 8,
        ListSelection = 16,
        ListVisibility = 32,
        Focus = 64,
        All = 127,
    };

    void connectWidgets();
    void mark(unsigned parts);
    // Brings the marked widgets up to date; false when none was marked.
    bool flush();
    void showEditor();
    void editChangedRange(const QString& from, const QString& to);
    void showListEntries();
    void showListSelection();

    void onEditorTextChanged();
    void onEditorSelectionChanged();
    void forwardEditorSelection();
    void onPageNumberTyped(const QString& text);
    void onPageCountTyped(const QString& text);
    void onListSelectionChanged();
    void onSelectedEntryPressed(int row);

    Document& document_;
    UiServices& services_;
    QWidget* owner_;
    MirroredWidgets widgets_;
    int depth_ = 0;            // nesting of run()
    unsigned pending_ = 0;     // parts to copy when the outermost action ends
    bool updating_ = false;    // the mirror itself is writing the widgets
    std::uint64_t shownResets_ = ~std::uint64_t{0};   // Document::editorResets() the editor shows
};

} // namespace velmora
