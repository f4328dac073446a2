// The Document's history: recording the changes its rules make as steps,
// replaying them backwards and forwards, and the commands that change many
// pages at once (restructuring, replacing texts) as single steps.
#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

#include "core/document/scenario.h"
#include "core/text/page_line_reader.h"
#include "core/text/text.h"

namespace velmora {

namespace {

constexpr std::size_t NoHint = std::numeric_limits<std::size_t>::max();

// The change from `from` to `to` as the range that differs. With a hint (the
// caret in `to` after the change) the range is taken to end at or after it,
// so that typing "a" into "a|a" is an insertion at 1, not at 2.
PageOp textChange(int page, const std::u16string& from, const std::u16string& to, std::size_t hint)
{
    const std::size_t limit = std::min(from.size(), to.size());
    const std::size_t suffixCap = hint <= to.size() ? std::min(limit, to.size() - hint) : limit;
    std::size_t suffix = 0;
    while (suffix < suffixCap && from[from.size() - 1 - suffix] == to[to.size() - 1 - suffix])
        ++suffix;
    std::size_t prefix = 0;
    while (prefix < limit - suffix && from[prefix] == to[prefix])
        ++prefix;
    PageOp op;
    op.kind = PageOp::Kind::Text;
    op.page = page;
    op.position = prefix;
    op.before = from.substr(prefix, from.size() - prefix - suffix);
    op.after = to.substr(prefix, to.size() - prefix - suffix);
    return op;
}

// The change from `from` to `to` as ops applied one after the other: where
// the differing range holds the same number of lines on both sides (a
// replacement across the page), one op per changed line, so that a caret on a
// line in between stays where it is; otherwise one op.
std::vector<PageOp> textChanges(int page, const std::u16string& from, const std::u16string& to)
{
    PageOp whole = textChange(page, from, to, NoHint);
    std::vector<PageOp> ops;
    const auto before = pageLines(whole.before);
    const auto after = pageLines(whole.after);
    if (before.size() != after.size() || before.size() < 2) {
        ops.push_back(std::move(whole));
        return ops;
    }
    std::size_t at = whole.position;
    for (std::size_t k = 0; k < before.size(); ++k) {
        if (before[k] != after[k]) {
            PageOp op = textChange(page, std::u16string(before[k]), std::u16string(after[k]), NoHint);
            op.position += at;
            ops.push_back(std::move(op));
        }
        at += after[k].size() + 2;
    }
    return ops;
}

// Where a position of a text stands after a Text op changed it.
std::size_t mapPosition(std::size_t position, const PageOp& op)
{
    if (position <= op.position)
        return position;
    if (position >= op.position + op.before.size())
        return position - op.before.size() + op.after.size();
    return op.position + op.after.size();
}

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
    if (document_.stepDepth_++ == 0) {
        document_.pending_ = EditStep{};
        document_.pending_.kind = kind;
        document_.pending_.before = document_.place();
    }
}

Document::StepScope::~StepScope()
{
    if (--document_.stepDepth_ != 0)
        return;
    try {
        document_.finishStep();
    } catch (...) {
        // Out of memory while keeping the step: a history that misses a
        // change could undo into a wrong text, so it starts again from here.
        document_.pending_ = EditStep{};
        document_.history_.clear();
        document_.cleanState_ = std::numeric_limits<std::uint64_t>::max();
    }
}

EditPlace Document::place() const
{
    return {scenario_.currentPage, selStart_, selLength_};
}

void Document::addOp(PageOp op)
{
    if (!recording_)
        return;
    if (stepDepth_ == 0)
        pending_ = EditStep{StepKind::Edit, {}, place(), {}};
    pending_.ops.push_back(std::move(op));
    if (stepDepth_ == 0)
        finishStep();
}

void Document::finishStep()
{
    if (pending_.ops.empty())
        return;
    EditStep step = std::move(pending_);
    pending_ = EditStep{};
    step.after = place();
    modified_ = true;
    const bool typing = step.kind == StepKind::Typing;
    if (!(typing && mergeable_ && history_.mergeTyping(step)))
        history_.push(std::move(step));
    mergeable_ = typing;
}

void Document::recordText(int page, const std::u16string& before, const std::u16string& after, std::size_t caret)
{
    if (recording_)
        addOp(textChange(page, before, after, caret));
}

void Document::touchPage(int page)
{
    if (page >= 1 && static_cast<std::size_t>(page) < pageStamps_.size()) {
        pageStamps_[static_cast<std::size_t>(page)] = ++stamp_;
        logChange(page);
    }
}

void Document::logChange(int page)
{
    // Typing changes one page many times over: it stays one entry.
    if (!changeLog_.empty() && changeLog_.back().second == page) {
        changeLog_.back().first = stamp_;
        return;
    }
    constexpr std::size_t Kept = 256;
    if (changeLog_.size() >= Kept) {
        const auto dropped = changeLog_.begin() + static_cast<std::ptrdiff_t>(Kept / 2);
        logFloor_ = std::prev(dropped)->first;
        changeLog_.erase(changeLog_.begin(), dropped);
    }
    changeLog_.emplace_back(stamp_, page);
}

void Document::touchStructure()
{
    structureStamp_ = ++stamp_;
    pageStamps_.resize(scenario_.pageTexts.size(), stamp_);
    // Pages were numbered anew: the record's page numbers no longer hold.
    changeLog_.clear();
    logFloor_ = stamp_;
}

std::vector<int> Document::pagesChangedSince(std::uint64_t stamp) const
{
    std::vector<int> pages;
    if (stamp < logFloor_) {
        for (std::size_t page = 1; page < pageStamps_.size(); ++page)
            if (pageStamps_[page] > stamp)
                pages.push_back(static_cast<int>(page));
        return pages;
    }
    for (auto it = changeLog_.rbegin(); it != changeLog_.rend() && it->first > stamp; ++it)
        pages.push_back(it->second);
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    return pages;
}

void Document::startHistory()
{
    history_.clear();
    pending_ = EditStep{};
    cleanState_ = history_.state();
    mergeable_ = false;
    recording_ = true;
    ++editorResets_;
    touchStructure();
}

void Document::setModified(bool modified)
{
    modified_ = modified;
    cleanState_ = modified ? std::numeric_limits<std::uint64_t>::max() : history_.state();
}

// --- Replaying

bool Document::undo()
{
    const EditStep* step = history_.stepBack();
    if (!step)
        return false;
    applyStep(*step, false);
    return true;
}

bool Document::redo()
{
    const EditStep* step = history_.stepForward();
    if (!step)
        return false;
    applyStep(*step, true);
    return true;
}

void Document::applyStep(const EditStep& step, bool forward)
{
    recording_ = false;
    bool list = false;
    bool structure = false;
    auto apply = [&](const PageOp& op) {
        applyOp(op, forward);
        list = list || op.kind != PageOp::Kind::Text;
        structure = structure || op.kind == PageOp::Kind::Insert || op.kind == PageOp::Kind::Remove;
    };
    if (forward)
        std::for_each(step.ops.begin(), step.ops.end(), apply);
    else
        std::for_each(step.ops.rbegin(), step.ops.rend(), apply);
    recording_ = true;
    const EditPlace& at = forward ? step.after : step.before;
    showPlace(at, list, structure || at.page != scenario_.currentPage);
    modified_ = history_.state() != cleanState_;
    mergeable_ = false;
}

void Document::applyOp(const PageOp& op, bool forward)
{
    const auto page = static_cast<std::size_t>(op.page);
    switch (op.kind) {
    case PageOp::Kind::Text: {
        if (op.page < 1 || page >= scenario_.pageTexts.size())
            return;
        std::u16string& text = scenario_.pageTexts[page];
        const std::u16string& from = forward ? op.before : op.after;
        const std::u16string& to = forward ? op.after : op.before;
        if (op.position > text.size())
            return;
        text.replace(op.position, from.size(), to);
        touchPage(op.page);
        return;
    }
    case PageOp::Kind::Entry:
        if (op.page < 1 || page > pageList_.size())
            return;
        pageList_[page - 1] = forward ? op.after : op.before;
        touchPage(op.page);
        return;
    case PageOp::Kind::Insert:
    case PageOp::Kind::Remove:
        if ((op.kind == PageOp::Kind::Insert) == forward)
            insertPages(op.page, op.entries, op.texts);
        else
            erasePages(op.page, op.entries.size());
        return;
    }
}

void Document::applyAndRecord(PageOp op)
{
    applyOp(op, true);
    addOp(std::move(op));
}

void Document::insertPages(int page, const std::vector<std::u16string>& entries,
                           const std::vector<std::u16string>& texts)
{
    if (page < 1 || static_cast<std::size_t>(page) > pageList_.size() + 1 || entries.size() != texts.size())
        return;
    const auto at = static_cast<std::ptrdiff_t>(page);
    pageList_.insert(pageList_.begin() + (at - 1), entries.begin(), entries.end());
    scenario_.pageTexts.insert(scenario_.pageTexts.begin() + at, texts.begin(), texts.end());
    pageStamps_.insert(pageStamps_.begin() + at, texts.size(), 0);
    scenario_.pageCount = static_cast<std::int16_t>(pageList_.size());
    touchStructure();
    std::fill(pageStamps_.begin() + at, pageStamps_.begin() + at + static_cast<std::ptrdiff_t>(texts.size()), stamp_);
}

void Document::erasePages(int page, std::size_t count)
{
    if (page < 1 || static_cast<std::size_t>(page) - 1 + count > pageList_.size())
        return;
    const auto at = static_cast<std::ptrdiff_t>(page);
    const auto n = static_cast<std::ptrdiff_t>(count);
    pageList_.erase(pageList_.begin() + (at - 1), pageList_.begin() + (at - 1) + n);
    scenario_.pageTexts.erase(scenario_.pageTexts.begin() + at, scenario_.pageTexts.begin() + at + n);
    pageStamps_.erase(pageStamps_.begin() + at, pageStamps_.begin() + at + n);
    scenario_.pageCount = static_cast<std::int16_t>(pageList_.size());
    touchStructure();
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
    const bool numberChanged = number != pageNumberBox_;
    const bool countChanged = count != pageCountBox_;
    pageNumberBox_ = std::move(number);
    pageCountBox_ = std::move(count);
    const bool entryChanged = selectedEntry_ != page - 1;
    selectedEntry_ = page - 1;
    if (reset)
        ++editorResets_;
    editorText_ = scenario_.pageTexts[static_cast<std::size_t>(page)];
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
    auto result = restructure(operation, scenarioData(), current);
    if (!result)
        return false;
    const ScenarioData& after = result->data;
    StepScope step(*this, StepKind::Restructure);
    if (stepDepth_ == 1)
        pending_.pageNumbers = pageNumbersAfter(operation, scenario_.pageCount, current);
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
        applyAndRecord(pagesOp(PageOp::Kind::Remove, current, entry, text));
        applyAndRecord(pagesOp(PageOp::Kind::Insert, result->currentPage, entry, text));
        break;
    }
    for (std::size_t k = 1; k <= after.entries.size(); ++k) {
        if (pageList_[k - 1] != after.entries[k - 1]) {
            PageOp op{PageOp::Kind::Entry, static_cast<int>(k), 0, pageList_[k - 1], after.entries[k - 1], {}, {}};
            applyAndRecord(std::move(op));
        }
        if (scenario_.pageTexts[k] != after.texts[k - 1])
            applyAndRecord(textChange(static_cast<int>(k), scenario_.pageTexts[k], after.texts[k - 1], NoHint));
    }
    showPlace({result->currentPage, 0, 0}, true, true);
    modified_ = true;
    if (danglingJumps)
        *danglingJumps = std::move(result->danglingJumps);
    return true;
}

bool Document::canUndoRestructure() const
{
    const EditStep* step = history_.nextUndo();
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
        for (PageOp& op : textChanges(page, scenario_.pageTexts[static_cast<std::size_t>(page)], text)) {
            if (page == scenario_.currentPage) {
                start = mapPosition(start, op);
                end = mapPosition(end, op);
                current = true;
            }
            applyAndRecord(std::move(op));
        }
        changed = true;
    }
    if (current) {
        editorText_ = scenario_.pageTexts[static_cast<std::size_t>(scenario_.currentPage)];
        selStart_ = std::min(start, editorText_.size());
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
