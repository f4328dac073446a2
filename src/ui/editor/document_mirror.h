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
#include <QObject>
#include <functional>

#include "core/scenario.h"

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
    void flush();
    void showEditor();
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
};

} // namespace velmora
