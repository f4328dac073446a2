#pragma once
// Reading the scenario file a subcommand names.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/files/scenario_file.h"

namespace velmora::cli {

// Reads the scenario; on a failure reports it as a diagnostic about the file
// and returns nothing. What the reader noticed but took (content after the
// last page) goes to *notices when given.
std::optional<ScenarioData> readScenarioReporting(const std::string& scenario, std::ostream& err,
                                                  Diagnostics* notices = nullptr);

// The page texts as the checker and the generator take them: slot 0 belongs
// to no page, page k is slot k.
std::vector<std::u16string> pageTextsOf(std::vector<std::u16string> texts);

} // namespace velmora::cli
