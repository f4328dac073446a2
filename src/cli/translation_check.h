#pragma once
// check --translation: the findings of a PO file against the scenario.
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "core/checking/checker.h"

namespace velmora::cli {

// The --translation option of build and check, storing the PO file's name.
Option translationOption(std::string& file);

// Appends the translation's findings (widths measured with the engine's
// own text metrics) and puts the counts of lines on err. False, reported,
// when the PO file cannot be read.
bool appendTranslationFindings(const std::vector<std::u16string>& pageTexts, const std::string& poFile,
                               std::ostream& err, Findings& findings);

} // namespace velmora::cli
