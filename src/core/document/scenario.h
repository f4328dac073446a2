#pragma once
// The scenario and the headless model of the four main-window controls that
// show it: the editor (Text1), the page-number box (Text2), the page-count box
// (Text4) and the page list (List1). Each control's change runs its rule at
// once, nested inside whatever caused it; setting a box to the text it already
// holds runs nothing. The Qt window mirrors this model and forwards the user's
// actions to it; it holds no second copy of the scenario.
//
// Three parts: the controls and their rules (scenario.cpp), the pages with
// their change stamps (PageStore, page_store.h), and the history, recorded by
// StepRecorder (step_recorder.h) and replayed here (scenario_history.cpp).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/diagnostic.h"
#include "core/document/edit_history.h"
#include "core/document/page_store.h"
#include "core/document/step_recorder.h"
#include "core/document/restructure.h"
#include "core/files/scenario_file.h"

namespace velmora {

// Answers the shrink question ("総ページ数を減らすと…"). The editor shows a
// message box; tests answer directly. With no question installed the model
// takes the answer to be Cancel.
class ShrinkQuestion {
public:
    virtual ~ShrinkQuestion() = default;
    virtual bool confirmShrink() = 0;   // true for OK, false for Cancel
};

// Told after the model changed a control, so a view can show the change. The
// calls come while rules run; a view must only copy state, never call back
// into a rule from them.
class DocumentView {
public:
    virtual ~DocumentView() = default;
    virtual void editorChanged() {}          // text, selection or caret
    virtual void pageNumberBoxChanged() {}
    virtual void pageCountBoxChanged() {}
    virtual void pageListChanged() {}        // entries added, removed or replaced
    virtual void pageListSelectionChanged() {}
    virtual void pageListVisibilityChanged(bool visible) {}
    virtual void editorFocusRequested() {}
};

class Document {
public:
    Document();   // the start-up state: one empty page, both boxes "1", list "1:"
    // The rules hold references into the page store.
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    void setShrinkQuestion(ShrinkQuestion* question) { shrinkQuestion_ = question; }
    void setView(DocumentView* view) { view_ = view; }

    const Scenario& scenario() const { return scenario_; }

    // --- Editor (Text1). Positions are UTF-16 code units from 0.
    const std::u16string& editorText() const { return editorText_; }
    std::size_t selectionStart() const { return selStart_; }
    std::size_t selectionLength() const { return selLength_; }
    // The caret stands at the end of the selection.
    std::size_t caretPosition() const { return selStart_ + selLength_; }
    std::u16string selectedText() const;
    // Sets the whole text; the selection becomes empty at 0, as when a program
    // sets an edit control's text (a view forwarding a user's edit uses
    // applyUserEdit instead). The same text again changes nothing and runs
    // nothing; another text runs onEditorChanged.
    void setEditorText(std::u16string text);
    // Clamped to the text: start to its length, length to what follows start.
    void setSelection(std::size_t start, std::size_t length);
    // A user's edit as a view reports it: the new text and the selection that
    // the widget shows after it (clamped), in one step. Runs onEditorChanged
    // when the text changed.
    void applyUserEdit(std::u16string text, std::size_t selStart, std::size_t selLength);
    // Replaces the selection (or inserts at the caret) and leaves the caret after
    // the new text; runs onEditorChanged when the text changed.
    void replaceSelection(std::u16string_view text);

    // --- Page-number box (Text2) and page-count box (Text4).
    const std::u16string& pageNumberBox() const { return pageNumberBox_; }
    const std::u16string& pageCountBox() const { return pageCountBox_; }
    // Typed or set by program alike. A page-number text whose number, rounded,
    // is not from 1 to 32767 is kept in the box and changes nothing else; so is
    // a page-count text that is not a whole number from 1 to 32767.
    void setPageNumberBox(std::u16string text);         // runs onPageNumberChanged if changed
    void setPageCountBox(std::u16string text);          // runs onPageCountChanged if changed

    // --- Page list (List1).
    const std::vector<std::u16string>& pageList() const { return pageList_; }
    int selectedEntry() const { return selectedEntry_; }   // -1 when none
    bool pageListVisible() const { return pageListVisible_; }
    // Selects an entry (mouse, keyboard or program) and runs onPageListClick,
    // also when it was selected already. An index outside the list does nothing.
    void selectEntry(int index);
    // onPageListDoubleClick: the heading dialog's initial text for the selected
    // entry (everything after the number's colon); sets headingStart. Empty when
    // no entry is selected.
    std::u16string beginHeadingEdit();
    // The heading dialog's 決定: the selected entry at position i becomes
    // i + 1, ":" and heading. False (nothing changes, the dialog stays) when
    // heading is empty or no entry is selected.
    bool acceptHeading(std::u16string_view heading);

    // --- Commands.
    void previousPage();
    void nextPage();
    void newScenario();

    // Open: replaces the scenario by what a file held (already read whole, so a
    // failed read never half-fills it) and shows page 1. Asks no question. The
    // page count is the number of entries and texts (1..32767; a shorter one
    // of the two is made up with bare entries or empty texts). An entry that
    // does not begin with its page number and ":" gets them put in front, so
    // the list keeps its shape and no heading is lost.
    void loadScenario(ScenarioData data, std::u16string filePath);
    // What a save writes.
    ScenarioData scenarioData() const;
    void setCurrentFilePath(std::u16string path);

    // Makes page current through the page-number box, selects its list entry
    // and selects line (from 1, without its CR LF) of it in the editor, then
    // asks for the editor's focus. Used for the end state of script generation
    // and to jump to a diagnostic. A page or line outside the scenario is taken
    // as the nearest one; no page is created.
    void showPageLine(int page, int line);

    // --- Page restructuring (core/document/restructure.h), each one step of the
    // history. False, changing nothing, when the step does not apply to the
    // current page. A deletion gives every page move and branch that named the
    // deleted page the target "?" and lists them in *danglingJumps (new page
    // numbers, the "?" as the column range). The file path stays; the
    // scenario counts as changed.
    bool restructurePages(Restructure operation, Diagnostics* danglingJumps = nullptr);
    // Whether the step undo() would take back is a restructuring.
    bool canUndoRestructure() const;
    // undo(), when canUndoRestructure(); false, changing nothing, otherwise.
    bool undoRestructure();

    // Gives pages new texts, and entries new headings, (page from 1, pages
    // outside the scenario are skipped) as one step of the given kind,
    // without moving to them; the editor's text and selection follow a change
    // of the current page. An entry is taken as given. False when nothing
    // changed. When the current page is not among those changed, undoing and
    // redoing the step show the first page it changed, at its first change.
    using PageTexts = std::vector<std::pair<int, std::u16string>>;
    bool replacePageTexts(const PageTexts& texts, StepKind kind = StepKind::ReplaceAll,
                          const PageTexts& entries = {});

    // --- The history (core/document/edit_history.h). Every change of a page text, an
    // entry or the page count is one step; consecutive typing is one step.
    // Undo and redo show the page the step changed with the editor's
    // selection where the change was, and set isModified() to whether the
    // scenario differs from the state last marked unmodified. newScenario and
    // loadScenario start an empty history.
    const EditHistory& history() const { return steps_.history(); }
    bool canUndo() const { return history().canUndo(); }
    bool canRedo() const { return history().canRedo(); }
    bool undo();
    bool redo();

    // Counts the times the editor's whole text was replaced (a page shown,
    // a file opened), as against a change of a range of it; a view that
    // sees it unchanged may apply the new text as an edit of the range that
    // differs, keeping caret and scroll.
    std::uint64_t editorResets() const { return editorResets_; }
    // Counts the scenarios begun: created anew or opened (newScenario and
    // loadScenario), so that what was found about the last one can be let go.
    std::uint64_t scenariosBegun() const { return scenariosBegun_; }

    // Change stamps, for views that follow the scenario without comparing
    // it: every change takes a new, larger stamp. pageStamps()[page] is the
    // stamp of the last change of that page's text or entry (slot 0 unused);
    // structureStamp() that of the last change of the page count or order.
    std::uint64_t changeStamp() const { return pages_.changeStamp(); }
    std::uint64_t structureStamp() const { return pages_.structureStamp(); }
    const std::vector<std::uint64_t>& pageStamps() const { return pages_.pageStamps(); }
    // The pages (from 1, ascending, each once) whose stamp is newer than
    // stamp. Read from a short record of the latest changes, so a view that
    // follows every pause of typing costs no walk over all pages; a stamp
    // from before the last change of the page count or order, or older than
    // that record reaches, is answered from pageStamps().
    std::vector<int> pagesChangedSince(std::uint64_t stamp) const { return pages_.pagesChangedSince(stamp); }

    // Test hook: how many times scenarioData() copied the whole scenario.
    static std::size_t scenarioCopies();

    // Changed since opened, saved or created: true after any change of a page
    // text, an entry or the page count, not after moving between pages.
    bool isModified() const { return modified_; }
    // False marks the state the history stands at as the saved one.
    void setModified(bool modified);

private:
    // The rules, each named after the control change that runs it.
    void onEditorChanged();
    void onPageNumberChanged();
    void onPageCountChanged();
    void onPageListClick();

    // Operations the rules share.
    void showCurrentPage();
    void extendPageList();
    void shrinkPages();

    // Steps of the rules.
    void growToCurrentPage();
    void growPageCount(int count);
    void settlePageCount(int count);
    bool askShrink();
    void setPageCount(int count);
    void setPageList(std::vector<std::u16string> entries);
    std::u16string* currentSlot();

    // The history: a scope makes every change inside it one step.
    class StepScope {
    public:
        StepScope(Document& document, StepKind kind);
        ~StepScope();
        StepScope(const StepScope&) = delete;
        StepScope& operator=(const StepScope&) = delete;

    private:
        Document& document_;
    };
    EditPlace place() const;
    void addOp(PageOp op);
    void recordText(int page, const std::u16string& before, const std::u16string& after, std::size_t caret);
    void applyAndRecord(PageOp op);
    void applyStep(const EditStep& step, bool forward);
    void showPlace(const EditPlace& at, bool listChanged, bool reset);
    void startHistory();

    PageStore pages_;
    StepRecorder steps_;
    // The store's scenario and entries, as the rules name them.
    Scenario& scenario_ = pages_.scenario();
    std::vector<std::u16string>& pageList_ = pages_.entries();
    std::u16string editorText_;
    std::size_t selStart_ = 0;
    std::size_t selLength_ = 0;
    std::u16string pageNumberBox_ = u"1";
    std::u16string pageCountBox_ = u"1";
    int selectedEntry_ = -1;
    bool pageListVisible_ = true;
    int headingStart_ = 0;
    bool modified_ = false;
    ShrinkQuestion* shrinkQuestion_ = nullptr;
    DocumentView* view_ = nullptr;
    std::uint64_t editorResets_ = 0;
    std::uint64_t scenariosBegun_ = 0;
};

} // namespace velmora
