#pragma once
// velmora-cli play SCENARIO.ssf [--start PAGE] [--keys "SPACE 2 …"] [--max-steps N]
// velmora-cli routes (routes_command.h) shares the loading of a game.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "generator/generator.h"
#include "player/script_program.h"

namespace velmora::cli {

// Runs play with std::cout/std::cerr; the arguments follow "play".
int runPlayCommand(const std::vector<std::string>& args);
// The same for the subcommand table.
int runPlay(Arguments args, Streams io);

// A scenario file generated and compiled in memory, ready to run.
struct LoadedGame {
    std::filesystem::path folder;   // the scenario's folder: pictures, sounds, saves
    ScriptLineTable lines;
    std::shared_ptr<const player::Program> program;
};

// Reads and generates the scenario; reports a failure on err and returns nothing.
std::optional<LoadedGame> loadGame(const std::string& scenario, std::ostream& err);

// Reads a whole decimal number option; reports a usage error and returns nothing otherwise.
std::optional<long long> numberOption(std::string_view option, std::string_view text, long long min, std::ostream& err);

} // namespace velmora::cli
