#pragma once
// A scenario file made ready to run headless, for play and routes.
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "play/play_script.h"

namespace velmora::cli {

// A scenario file generated and compiled in memory, ready to run.
struct LoadedGame {
    std::filesystem::path folder;   // the scenario's folder: pictures, sounds, saves
    std::vector<std::u16string> pageTexts;   // slot 0 unused, as generated; empty when not kept
    std::shared_ptr<const ScriptLineTable> lines;
    std::shared_ptr<const player::Program> program;
};

enum class PageTexts { Keep, Drop };

// Reads and generates the scenario; reports a failure on err and returns nothing.
// With PageTexts::Drop the pages' texts go once the script is compiled, for a
// caller that only runs it.
std::optional<LoadedGame> loadGame(const std::string& scenario, std::ostream& err,
                                   PageTexts texts = PageTexts::Keep);

} // namespace velmora::cli
