#pragma once
// The steps of the checker driver: one page, one heading, the scenario.
#include <string_view>

#include "core/checking/check_rules.h"

namespace velmora {

// Splits text at CR LF and classifies each line, as the generator reads a page.
PageLines splitPage(int page, std::u16string_view text);

// Runs the line and page rules on one page text, appending to out (in line
// and column order) and filling summary for the checks across pages.
void checkPageText(int page, std::u16string_view text, Findings& out, PageSummary& summary);

// The heading of a page list entry: what follows the number's colon.
std::u16string_view headingOfEntry(std::u16string_view entry);

// Runs the heading rules.
void checkHeading(int page, std::u16string_view heading, Findings& out);

// Runs the rules across pages.
void checkAcrossPages(const ScenarioView& scenario, Findings& out);

} // namespace velmora
