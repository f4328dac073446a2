// The Document's history: the steps its rules make, handed to the recorder,
// replayed backwards and forwards, and the commands that change many pages
// at once (restructuring, replacing texts) as single steps.
#include <algorithm>
#include <utility>

#include "core/document/scenario.h"
#include "core/text/text.h"

namespace velmora {

namespace {

// Builds an Insert or Remove of a single page. Entry and text are both carried in the op, so a
// removal can be undone from the op alone.
PageOp pagesOp(PageOp::Kind kind, int page, std::u16string entry, std::u16string text)
{
    PageOp op;
    op.kind = kind;
    op.page = page;
    op.entries.push_back(std::move(entry));
    op.texts.push_back(std::move(text));
    return op;
}

} // namespace

// --- Recording

Document::StepScope::StepScope(Document& document, StepKind kind) : document_(document)
{
    // Taken before the command changes anything, so that undo can return to this page and
    // selection.
    document_.steps_.open(kind, document_.place());
}

Document::StepScope::~StepScope()
{
    // A destructor must not let an exception out, since that would end the program, and keeping
    // the step can allocate. close() returns true only for the outermost scope and only when it
    // held an op, so an inner scope leaves modified_ to the outer one.
    try {
        if (document_.steps_.close(document_.place()))
            document_.modified_ = true;
    } catch (...) {
        // Out of memory while keeping the step: the change stands, the
        // history starts again from here.
        document_.steps_.forget();
        document_.modified_ = true;
    }
}

EditPlace Document::place() const
{
    return {scenario_.currentPage, selStart_, selLength_};
}

void Document::addOp(PageOp op)
{
    // Inside an open scope add() returns false and the scope's end sets modified_. With none open
    // the op becomes a step at once and the flag is set here. While recording is paused the op is
    // dropped.
    if (steps_.add(std::move(op), place()))
        modified_ = true;
}

void Document::recordText(int page, const std::u16string& before, const std::u16string& after, std::size_t caret)
{
    // Finding the differing range walks both texts, so it is skipped while recording is paused.
    if (steps_.recording())
        addOp(textChange(page, before, after, caret));
}

void Document::startHistory()
{
    ++scenariosBegun_;
    steps_.start();
    ++editorResets_;
    pages_.touchStructure();
}

void Document::setModified(bool modified)
{
    modified_ = modified;
    steps_.markModified(modified);
}

// --- Replaying

bool Document::undo()
{
    const EditStep* step = steps_.stepBack();
    if (!step)
        return false;
    applyStep(*step, false);
    return true;
}

bool Document::redo()
{
    const EditStep* step = steps_.stepForward();
    if (!step)
        return false;
    applyStep(*step, true);
    return true;
}

void Document::applyStep(const EditStep& step, bool forward)
{
    steps_.pause();
    bool list = false;
    bool structure = false;
    auto apply = [&](const PageOp& op) {
        pages_.apply(op, forward);
        list = list || op.kind != PageOp::Kind::Text;
        structure = structure || op.kind == PageOp::Kind::Insert || op.kind == PageOp::Kind::Remove;
    };
    // Each op's page numbers and positions hold in the state its predecessors left, so undo has to
    // run from last to first. Page 3 moved up is Remove 3, then Insert 2; undo takes page 2 out
    // and then puts it back as page 3.
    if (forward)
        std::for_each(step.ops.begin(), step.ops.end(), apply);
    else
        std::for_each(step.ops.rbegin(), step.ops.rend(), apply);
    steps_.resume();
    const EditPlace& at = forward ? step.after : step.before;
    // at.page is compared before showPlace() overwrites currentPage. A text change on the page
    // already shown is no reset, so a view may keep its caret and scroll.
    showPlace(at, list, structure || at.page != scenario_.currentPage);
    // The history has already moved when a step is applied, so this asks about the state just
    // reached. Undoing back to the saved state clears the flag, and undoing past it sets it again.
    modified_ = !steps_.atSavedState();
}

void Document::applyAndRecord(PageOp op)
{
    pages_.apply(op, true);
    addOp(std::move(op));
}

// Shows page `at` after a step changed the pages: the boxes, the entry and the
// editor, whose text and selection are set without running a rule. The views
// hear of it once everything is in place.
void Document::showPlace(const EditPlace& at, bool listChanged, bool reset)
{
    const int page = std::clamp(at.page, 1, static_cast<int>(scenario_.pageCount));
    scenario_.currentPage = static_cast<std::int16_t>(page);
    std::u16string number = decimal(page);
    std::u16string count = decimal(scenario_.pageCount);
    // Compared before the moves below overwrite the boxes, so that the view hears only of a box
    // whose text differs.
    const bool numberChanged = number != pageNumberBox_;
    const bool countChanged = count != pageCountBox_;
    pageNumberBox_ = std::move(number);
    pageCountBox_ = std::move(count);
    const bool entryChanged = selectedEntry_ != page - 1;
    selectedEntry_ = page - 1;
    if (reset)
        ++editorResets_;
    editorText_ = scenario_.pageTexts[static_cast<std::size_t>(page)];
    // The start is clamped first, so the subtraction on the next line cannot wrap. In a text of 5
    // units, start 8 and length 3 become 5 and 0.
    selStart_ = std::min(at.start, editorText_.size());
    selLength_ = std::min(at.length, editorText_.size() - selStart_);
    if (!view_)
        return;
    if (numberChanged)
        view_->pageNumberBoxChanged();
    if (countChanged)
        view_->pageCountBoxChanged();
    if (listChanged)
        view_->pageListChanged();
    if (entryChanged || listChanged)
        view_->pageListSelectionChanged();
    view_->editorChanged();
}

// --- Commands of many pages

bool Document::restructurePages(Restructure operation, Diagnostics* danglingJumps)
{
    const int current = scenario_.currentPage;
    if (!canRestructure(operation, scenario_.pageCount, current))
        return false;
    // Works on a copy of the scenario and before any step is opened, so a refusal leaves both
    // pages and history as they were.
    auto result = restructure(operation, scenarioData(), current);
    if (!result)
        return false;
    const ScenarioData& after = result->data;
    StepScope step(*this, StepKind::Restructure);
    // Inside another scope pending() is that command's step, which must not get this page mapping.
    if (steps_.outermost())
        steps_.pending().pageNumbers = pageNumbersAfter(operation, scenario_.pageCount, current);
    // Copies, because the ops below change the slots these come from.
    const std::u16string entry = pageList_[static_cast<std::size_t>(current) - 1];
    const std::u16string text = scenario_.pageTexts[static_cast<std::size_t>(current)];
    // The pages are put in their new order first; what renumbering changed
    // in entries and texts then follows as changes of those pages alone.
    const auto shown = static_cast<std::size_t>(result->currentPage) - 1;
    switch (operation) {
    case Restructure::InsertBefore:
    case Restructure::InsertAfter:
        applyAndRecord(pagesOp(PageOp::Kind::Insert, result->currentPage, after.entries[shown], after.texts[shown]));
        break;
    case Restructure::Delete:
        applyAndRecord(pagesOp(PageOp::Kind::Remove, current, entry, text));
        break;
    case Restructure::MoveUp:
    case Restructure::MoveDown:
        // Moving page 3 up gives a result->currentPage of 2: Remove 3, then Insert 2 with the
        // entry still as it was. The loop below then gives the moved page and the one it passed
        // their new numbers.
        applyAndRecord(pagesOp(PageOp::Kind::Remove, current, entry, text));
        applyAndRecord(pagesOp(PageOp::Kind::Insert, result->currentPage, entry, text));
        break;
    }
    // Both sides now have the same number of pages in the same order. Entries and the result's
    // texts count from 0 while pageTexts counts from 1, hence the mix of k and k - 1.
    for (std::size_t k = 1; k <= after.entries.size(); ++k) {
        if (pageList_[k - 1] != after.entries[k - 1]) {
            PageOp op{PageOp::Kind::Entry, static_cast<int>(k), 0, pageList_[k - 1], after.entries[k - 1], {}, {}};
            applyAndRecord(std::move(op));
        }
        if (scenario_.pageTexts[k] != after.texts[k - 1])
            applyAndRecord(textChange(static_cast<int>(k), scenario_.pageTexts[k], after.texts[k - 1], NoHint));
    }
    // Runs while the step is still open: when the scope ends, it reads the page and selection set
    // here as the place that redo shows.
    showPlace({result->currentPage, 0, 0}, true, true);
    modified_ = true;
    if (danglingJumps)
        *danglingJumps = std::move(result->danglingJumps);
    return true;
}

bool Document::canUndoRestructure() const
{
    const EditStep* step = history().nextUndo();
    return step && step->kind == StepKind::Restructure;
}

bool Document::undoRestructure()
{
    return canUndoRestructure() && undo();
}

bool Document::replacePageTexts(const PageTexts& texts, StepKind kind, const PageTexts& entries)
{
    StepScope step(*this, kind);
    bool changed = false;
    bool list = false;
    for (const auto& [page, entry] : entries) {
        if (page < 1 || page > scenario_.pageCount || pageList_[static_cast<std::size_t>(page) - 1] == entry)
            continue;
        applyAndRecord(PageOp{PageOp::Kind::Entry, page, 0, pageList_[static_cast<std::size_t>(page) - 1], entry, {}, {}});
        list = true;
    }
    bool current = false;
    std::size_t start = selStart_;
    std::size_t end = selStart_ + selLength_;
    for (const auto& [page, text] : texts) {
        if (page < 1 || page > scenario_.pageCount || scenario_.pageTexts[static_cast<std::size_t>(page)] == text)
            continue;
        // The ops are complete, with their own copies of the strings, before the first one alters
        // the text they were compared with.
        for (PageOp& op : textChanges(page, scenario_.pageTexts[static_cast<std::size_t>(page)], text)) {
            if (page == scenario_.currentPage) {
                // Selection ends are mapped op by op, since each position refers to the text the
                // earlier ops left, and before the move below empties op.
                start = mapPosition(start, op);
                end = mapPosition(end, op);
                current = true;
            }
            applyAndRecord(std::move(op));
        }
        changed = true;
    }
    // An inner call skips this, because pending() would then also hold the outer command's ops.
    // When only entries changed there is no Text op, and the step keeps the places of its scope.
    if (!current && steps_.outermost()) {
        // Nothing changed where the author stands: the step is shown where
        // it changed something first.
        const auto& ops = steps_.pending().ops;
        const auto first =
            std::find_if(ops.begin(), ops.end(), [](const PageOp& op) { return op.kind == PageOp::Kind::Text; });
        if (first != ops.end())
            steps_.showStepAt({first->page, first->position, first->before.size()},
                              {first->page, first->position, first->after.size()});
    }
    if (current) {
        // The ops went straight to the page store, so the editor's own copy has to be brought up
        // to date here.
        editorText_ = scenario_.pageTexts[static_cast<std::size_t>(scenario_.currentPage)];
        selStart_ = std::min(start, editorText_.size());
        // mapPosition() keeps the order of two positions, so end is never below start and the
        // length cannot wrap.
        selLength_ = std::min(end, editorText_.size()) - selStart_;
        if (view_)
            view_->editorChanged();
    }
    if (list && view_)
        view_->pageListChanged();
    if (changed || list)
        modified_ = true;
    return changed || list;
}

} // namespace velmora
