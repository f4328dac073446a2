#pragma once
// Explores every route of a game headless: space at every pause, each key 1 to
// Number at every choice, breadth first over key waits (every state reached
// with n keys is played on before any reached with n + 1), skipping states
// already seen. Each stored state is the compact difference from the game at
// its first key wait (route_state.h). Reports pages reached and not reached,
// endings, traps, choice keys without a branch, errors and loops that never
// wait for a key, each with a key sequence that leads there; the range of every
// game variable on arrival at every page; conditions never true or never
// false; text lines never shown. findRoute gives a shortest key sequence to a
// page instead.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/script_line_origin.h"
#include "player/play_error.h"
#include "player/route_reading.h"
#include "player/script_program.h"

namespace velmora::player {

struct RouteProgress {
    std::size_t states = 0;   // key-wait states seen
    std::size_t queued = 0;   // of them, not yet played on
    int depth = 0;            // keys of the states being played on
    double seconds = 0;
};

struct RouteBudget {
    // Statements between two key waits; a run past it without a key wait and
    // without repeating a state is reported as a long run.
    std::int64_t stepsPerSegment = 10'000'000;
    std::int64_t totalSteps = std::numeric_limits<std::int64_t>::max();
    std::size_t states = 100'000;               // key-wait states explored
    // Where the game's pictures, sounds and save data are read from (never
    // written: saves stay in memory); empty for none.
    std::filesystem::path gameFolder;
    double seconds = 120;                       // wall-clock time
    std::size_t memoryBytes = std::size_t{1} << 30;   // what the search keeps
    // Set from another thread to stop the search (it reports what it found).
    const std::atomic<bool>* cancel = nullptr;
    // Told now and then (about every 50 ms) how far the search is.
    std::function<void(const RouteProgress&)> progress;
    // Also work out the reading figures (RouteReport::reading): every step
    // played is kept, with the text it showed.
    bool reading = false;
};

struct RouteFinding {
    int scriptLine = 0;
    int page = 0;       // scenario page and line of scriptLine (0 when unknown)
    int pageLine = 0;
    int key = 0;        // missing branches: the digit
    PlayError error;    // errors
    KeySequence keys;
};

// The values one variable had on arrival at one page, over all explored arrivals.
struct ValueRange {
    int page = 0;
    std::string variable;   // "D.3" or the author's name (CP932)
    std::int32_t min = 0, max = 0;
    std::size_t distinct = 0;
};

// A condition block (its start line) whose condition went only one way.
struct DeadCondition {
    int page = 0, line = 0;
    bool neverTrue = true;   // never true (else never false)
    KeySequence keys;        // a route on which it went the other way
};

struct PageLine {
    int page = 0, line = 0;
    bool operator==(const PageLine&) const = default;
};

struct PageCoverage {
    int page = 0;
    int textLines = 0;   // lines that print text
    int shown = 0;       // of them, printed on some explored route
};

enum class RouteStop { None, States, Steps, Time, Memory, Cancelled };

struct RouteReport {
    std::vector<int> pages;          // every page label of the script
    std::vector<int> reached;
    // Pages no route reaches: every route was followed, or no page move or
    // branch leads there from page 1 at all (needs the page texts).
    std::vector<int> unreached;
    // Pages an incomplete search did not get to: not proved unreachable.
    std::vector<int> notYetReached;
    std::vector<RouteFinding> endings;
    std::vector<RouteFinding> traps;          // a Stop with no button: the game waits for ever
    std::vector<RouteFinding> missingBranches;
    std::vector<RouteFinding> errors;
    std::vector<RouteFinding> endlessLoops;   // the same state again without a key wait
    std::vector<RouteFinding> longRuns;       // stepsPerSegment statements without a key wait
    std::vector<PlayError> compileProblems;   // HSP 2.x would not start the script
    std::vector<ValueRange> values;           // by page, D.n first, then by name
    std::vector<DeadCondition> deadConditions;
    std::vector<PageLine> unshownLines;
    std::vector<PageCoverage> coverage;       // every page with text lines
    ReadingReport reading;                    // with RouteBudget::reading (and page texts for the pages)
    std::size_t states = 0;
    std::int64_t steps = 0;
    int depth = 0;                   // every state reached with fewer keys was played on
    std::size_t storedBytes = 0;     // compact state bytes kept, all together
    std::size_t peakBytes = 0;       // the search's own reckoning of what it kept at most
    double seconds = 0;
    RouteStop stoppedBy = RouteStop::None;
    bool complete = true;            // every state was played on and no run was cut short
    bool hasErrors() const
    {
        return !errors.empty() || !endlessLoops.empty() || !traps.empty() || !compileProblems.empty();
    }
};

// pageTexts (slot 0 unused, as generateScript takes them) let the report name
// the condition blocks; without them there are no dead conditions.
RouteReport exploreRoutes(std::shared_ptr<const Program> program, const ScriptLineTable* lines,
                          const RouteBudget& budget = {}, const std::vector<std::u16string>* pageTexts = nullptr);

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
