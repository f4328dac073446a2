#pragma once
// The pages of a scenario as the document keeps them: the texts, the page
// list's entries and the page count (in `Scenario`, with the current page and
// the file path that views read beside them), and the change stamps that
// views follow them by. Every change of a text, an entry or the order of the
// pages made here takes a new stamp; which changes to make is decided by the
// document's rules.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/document/edit_history.h"

namespace velmora {

// The document itself. Invariants after every command: 1 <= currentPage <=
// pageCount, pageTexts has slots 0..pageCount (slot 0 belongs to no page and
// stays empty), and the page list (Document::pageList) holds pageCount entries.
struct Scenario {
    std::int16_t pageCount = 1;
    std::int16_t currentPage = 1;
    std::vector<std::u16string> pageTexts = std::vector<std::u16string>(2);  // slots 0..pageCount
    std::u16string currentFilePath;
};

class PageStore {
public:
    const Scenario& scenario() const { return scenario_; }
    // The rules set the count, the current page and single texts in the order
    // they run, between commands the invariants may not hold yet.
    Scenario& scenario() { return scenario_; }
    const std::vector<std::u16string>& entries() const { return entries_; }
    std::vector<std::u16string>& entries() { return entries_; }

    // Sizes the texts to the page count (slots 0..pageCount); a change of
    // their number counts as a change of the order.
    void fitTexts();
    // Page's text becomes text; a page outside the texts is skipped.
    void setText(int page, std::u16string text);
    // Applies one op of the history, forwards (as it was made) or backwards.
    void apply(const PageOp& op, bool forward);

    // The stamps: every change takes a new, larger one.
    void touchPage(int page);
    void touchStructure();
    std::uint64_t changeStamp() const { return stamp_; }
    std::uint64_t structureStamp() const { return structureStamp_; }
    const std::vector<std::uint64_t>& pageStamps() const { return pageStamps_; }
    std::vector<int> pagesChangedSince(std::uint64_t stamp) const;

private:
    void insertPages(int page, const std::vector<std::u16string>& entries, const std::vector<std::u16string>& texts);
    void erasePages(int page, std::size_t count);
    void logChange(int page);

    Scenario scenario_;
    std::vector<std::u16string> entries_ = {u"1:"};
    std::uint64_t stamp_ = 1;
    std::uint64_t structureStamp_ = 1;
    std::vector<std::uint64_t> pageStamps_ = std::vector<std::uint64_t>(2, 1);
    // (stamp, page) of the latest page changes, oldest first, one entry for
    // a run of changes of the same page; it holds every change newer than
    // logFloor_.
    std::vector<std::pair<std::uint64_t, int>> changeLog_;
    std::uint64_t logFloor_ = 1;
};

} // namespace velmora
