#pragma once
// A scenario file made ready to run headless, for play and routes.
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "player/play_script.h"

namespace velmora::cli {

// A scenario file generated and compiled in memory, ready to run.
struct LoadedGame {
    std::filesystem::path folder;   // the scenario's folder: pictures, sounds, saves
    std::vector<std::u16string> pageTexts;   // slot 0 unused, as generated
    std::shared_ptr<const ScriptLineTable> lines;
    std::shared_ptr<const player::Program> program;
};

// Reads and generates the scenario; reports a failure on err and returns nothing.
std::optional<LoadedGame> loadGame(const std::string& scenario, std::ostream& err);

} // namespace velmora::cli
