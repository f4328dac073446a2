#pragma once
// Rebuilding a scenario in a new page order, with its jumps renumbered.
#include <vector>

#include "core/diagnostic.h"
#include "core/files/scenario_file.h"

namespace velmora {

// order[k-1] is the old page that becomes page k, or 0 for a new empty page.
// Old pages missing from order are deleted. Every jump whose target names an
// old page that survives is rewritten to its new number; a jump to a deleted
// page gets the target "?" and is reported in *dangling (Warning, new page and
// line of the jump, the column of the "?"). Entries keep their headings and
// take their new numbers; a new page gets the bare entry "k:".
ScenarioData reorderPages(const ScenarioData& data, const std::vector<int>& order,
                          Diagnostics* dangling = nullptr);

// The page text with every jump target that names a page in 1..newNumber.size()
// rewritten to newNumber[target-1]; a target whose new number is 0 becomes "?".
std::u16string renumberJumps(std::u16string_view text, const std::vector<int>& newNumber);

} // namespace velmora
