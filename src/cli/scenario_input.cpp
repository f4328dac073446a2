/*
 * Reads a scenario for the subcommands, printing the reader's error when there is no data, and
 * shifts page texts into the numbering that the generator and checker use.
 */
#include "cli/scenario_input.h"

#include <filesystem>

#include "cli/messages.h"
#include "core/text/path_utf8.h"

namespace velmora::cli {

std::optional<ScenarioData> readScenarioReporting(const std::string& scenario, std::ostream& err,
                                                  Diagnostics* notices)
{
    Diagnostic error;
    auto data = readScenarioFile(pathFromUtf8(scenario), &error, notices);
    // The reader's message names the file and the file line itself.
    if (!data)
        reportMessage(err, error);
    return data;
}

// Three texts give four slots, with page 1 in slot 1; no texts still give the one empty slot 0.
std::vector<std::u16string> pageTextsOf(std::vector<std::u16string> texts)
{
    std::vector<std::u16string> slots;
    slots.reserve(texts.size() + 1);
    slots.emplace_back();
    for (auto& text : texts)
        slots.push_back(std::move(text));
    return slots;
}

} // namespace velmora::cli
