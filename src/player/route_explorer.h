#pragma once
// Explores every route of a game headless: space at every pause, each key 1 to
// Number at every choice, depth first from snapshots of the whole engine and
// host, skipping states already seen. Reports pages reached and not reached,
// endings, choice keys without a branch, errors and loops that never wait for
// a key, each with a key sequence that leads there. findRoute gives a shortest
// key sequence to a page instead.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/script_line_origin.h"
#include "player/play_error.h"
#include "player/script_program.h"

namespace velmora::player {

struct RouteBudget {
    std::int64_t stepsPerSegment = 2'000'000;   // statements between two key waits
    std::int64_t totalSteps = 500'000'000;
    std::size_t states = 100'000;               // key-wait states explored
    // Where the game's pictures, sounds and save data are read from (never
    // written: saves stay in memory); empty for none.
    std::filesystem::path gameFolder;
};

using KeySequence = std::vector<std::string>;   // key words: "SPACE", "1".."9"

struct RouteFinding {
    int scriptLine = 0;
    int page = 0;       // scenario page and line of scriptLine (0 when unknown)
    int pageLine = 0;
    int key = 0;        // missing branches: the digit
    PlayError error;    // errors
    KeySequence keys;
};

struct RouteReport {
    std::vector<int> pages;          // every page label of the script
    std::vector<int> reached;
    std::vector<int> unreached;
    std::vector<RouteFinding> endings;
    std::vector<RouteFinding> missingBranches;
    std::vector<RouteFinding> errors;
    std::vector<RouteFinding> endlessLoops;   // ran stepsPerSegment statements without a key wait
    std::vector<PlayError> compileProblems;   // HSP 2.x would not start the script
    std::size_t states = 0;
    std::int64_t steps = 0;
    bool complete = true;            // false when a budget ran out
    bool hasErrors() const { return !errors.empty() || !endlessLoops.empty() || !compileProblems.empty(); }
};

RouteReport exploreRoutes(std::shared_ptr<const Program> program, const ScriptLineTable* lines,
                          const RouteBudget& budget = {});

struct Arrival {
    bool found = false;
    KeySequence keys;
    std::vector<std::pair<std::string, std::int32_t>> values;   // non-zero D.n and the author's variables
    std::size_t states = 0;
    bool complete = true;
};

// Breadth first over key waits: the first arrival has the fewest keys.
Arrival findRoute(std::shared_ptr<const Program> program, int page, const RouteBudget& budget = {});

} // namespace velmora::player
