#pragma once
// Page restructuring: insert an empty page before or after the current page,
// delete it, or move it up or down. Each operation is a pure function from the
// scenario and its current page to the scenario after the step, so that the
// document can apply it (and undo it) as one step.
//
// Every page move and choice branch whose target names a page of the scenario
// is renumbered to follow that page; the rest of each line stays as it was. A
// jump to the deleted page gets the target "?" and is listed in
// RestructureResult::danglingJumps. Targets that name no page ("?", empty,
// letters, leading zeros, a number beyond the last page) are not touched.
// Headings move with their pages; every entry is renumbered to its new place.
#include <optional>
#include <vector>

#include "core/diagnostic.h"
#include "core/files/scenario_file.h"

namespace velmora {

enum class Restructure { InsertBefore, InsertAfter, Delete, MoveUp, MoveDown };

struct RestructureResult {
    ScenarioData data;
    int currentPage = 1;           // the page to show afterwards
    Diagnostics danglingJumps;     // jumps to the deleted page, now "?" (new page numbers)
};

// Whether the operation applies: insertion needs room below 32767 pages,
// deletion a second page, moving a neighbour on that side.
bool canRestructure(Restructure operation, int pageCount, int currentPage);

// Where each page goes: element old - 1 is the new number of page old, 0 for
// the deleted page. Empty when the operation does not apply.
std::vector<int> pageNumbersAfter(Restructure operation, int pageCount, int currentPage);

// The scenario after the operation, or nothing when it does not apply (see
// canRestructure) or currentPage is outside 1..pages, or entries and texts differ in count.
std::optional<RestructureResult> restructure(Restructure operation, const ScenarioData& data,
                                             int currentPage);

} // namespace velmora
