/*
 * Keeps texts, entries and one stamp per page in step, numbering changes from a single growing
 * counter. Entries sit at index page - 1, texts and stamps at the page number itself. Changes of
 * one page go through touchPage into a short log; changes of number or order go through
 * touchStructure, which empties it. pagesChangedSince answers from that log or, for older stamps,
 * from the page stamps.
 */
#include "core/document/page_store.h"

#include <algorithm>
#include <iterator>

namespace velmora {

void PageStore::fitTexts()
{
    const auto slots = static_cast<std::size_t>(scenario_.pageCount) + 1;
    // Both sizes count, because callers can resize the texts through scenario() and leave the
    // stamps behind.
    if (scenario_.pageTexts.size() == slots && pageStamps_.size() == slots)
        return;
    scenario_.pageTexts.resize(slots);
    touchStructure();
}

void PageStore::setText(int page, std::u16string text)
{
    if (page < 0 || static_cast<std::size_t>(page) >= scenario_.pageTexts.size())
        return;
    touchPage(page);
    scenario_.pageTexts[static_cast<std::size_t>(page)] = std::move(text);
}

void PageStore::apply(const PageOp& op, bool forward)
{
    const auto page = static_cast<std::size_t>(op.page);
    switch (op.kind) {
    case PageOp::Kind::Text: {
        if (op.page < 1 || page >= scenario_.pageTexts.size())
            return;
        std::u16string& text = scenario_.pageTexts[page];
        const std::u16string& from = forward ? op.before : op.after;
        const std::u16string& to = forward ? op.after : op.before;
        // A position equal to the size appends; one beyond it would make replace() throw. With
        // before "ab" and after "x", going forwards replaces two units by one, going backwards one
        // by two.
        if (op.position > text.size())
            return;
        text.replace(op.position, from.size(), to);
        touchPage(op.page);
        return;
    }
    case PageOp::Kind::Entry:
        if (op.page < 1 || page > entries_.size())
            return;
        entries_[page - 1] = forward ? op.after : op.before;
        touchPage(op.page);
        return;
    case PageOp::Kind::Insert:
    case PageOp::Kind::Remove:
        // Undoing a removal inserts, so a Remove op has to carry the entries and texts it took
        // out.
        if ((op.kind == PageOp::Kind::Insert) == forward)
            insertPages(op.page, op.entries, op.texts);
        else
            erasePages(op.page, op.entries.size());
        return;
    }
}

void PageStore::insertPages(int page, const std::vector<std::u16string>& entries,
                            const std::vector<std::u16string>& texts)
{
    if (page < 1 || static_cast<std::size_t>(page) > entries_.size() + 1 || entries.size() != texts.size())
        return;
    const auto at = static_cast<std::ptrdiff_t>(page);
    entries_.insert(entries_.begin() + (at - 1), entries.begin(), entries.end());
    scenario_.pageTexts.insert(scenario_.pageTexts.begin() + at, texts.begin(), texts.end());
    // Placeholders at the right spot let the following pages keep their own stamps; the fill below
    // needs the stamp that touchStructure takes.
    pageStamps_.insert(pageStamps_.begin() + at, texts.size(), 0);
    scenario_.pageCount = static_cast<std::int16_t>(entries_.size());
    touchStructure();
    std::fill(pageStamps_.begin() + at, pageStamps_.begin() + at + static_cast<std::ptrdiff_t>(texts.size()), stamp_);
}

void PageStore::erasePages(int page, std::size_t count)
{
    if (page < 1 || static_cast<std::size_t>(page) - 1 + count > entries_.size())
        return;
    const auto at = static_cast<std::ptrdiff_t>(page);
    const auto n = static_cast<std::ptrdiff_t>(count);
    entries_.erase(entries_.begin() + (at - 1), entries_.begin() + (at - 1) + n);
    scenario_.pageTexts.erase(scenario_.pageTexts.begin() + at, scenario_.pageTexts.begin() + at + n);
    pageStamps_.erase(pageStamps_.begin() + at, pageStamps_.begin() + at + n);
    scenario_.pageCount = static_cast<std::int16_t>(entries_.size());
    touchStructure();
}

void PageStore::touchPage(int page)
{
    if (page >= 1 && static_cast<std::size_t>(page) < pageStamps_.size()) {
        pageStamps_[static_cast<std::size_t>(page)] = ++stamp_;
        logChange(page);
    }
}

void PageStore::logChange(int page)
{
    // Typing changes one page many times over: it stays one entry.
    if (!changeLog_.empty() && changeLog_.back().second == page) {
        changeLog_.back().first = stamp_;
        return;
    }
    constexpr std::size_t Kept = 256;
    if (changeLog_.size() >= Kept) {
        const auto dropped = changeLog_.begin() + static_cast<std::ptrdiff_t>(Kept / 2);
        // The newest dropped stamp becomes the floor, read before the erase invalidates the
        // iterator; every later change is still logged.
        logFloor_ = std::prev(dropped)->first;
        changeLog_.erase(changeLog_.begin(), dropped);
    }
    changeLog_.emplace_back(stamp_, page);
}

void PageStore::touchStructure()
{
    structureStamp_ = ++stamp_;
    // Only slots added here get the new stamp. Pages that merely shifted keep theirs, so
    // pagesChangedSince does not list them and structureStamp() has to be compared too.
    pageStamps_.resize(scenario_.pageTexts.size(), stamp_);
    // Pages were numbered anew: the record's page numbers no longer hold.
    changeLog_.clear();
    logFloor_ = stamp_;
}

std::vector<int> PageStore::pagesChangedSince(std::uint64_t stamp) const
{
    std::vector<int> pages;
    if (stamp < logFloor_) {
        for (std::size_t page = 1; page < pageStamps_.size(); ++page)
            if (pageStamps_[page] > stamp)
                pages.push_back(static_cast<int>(page));
        return pages;
    }
    // Stamps fall along this walk, so the first old one ends it. Entries (10, 3), (11, 5), (12, 3)
    // and stamp 9 give 3, 5, 3, reduced to 3, 5.
    for (auto it = changeLog_.rbegin(); it != changeLog_.rend() && it->first > stamp; ++it)
        pages.push_back(it->second);
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    return pages;
}

} // namespace velmora
