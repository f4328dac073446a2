#pragma once
// The screen at a page and line of a scenario, as a player will see it there:
// the page is reached by the shortest route of keys from the start of the
// game (as このページからテストプレイ reaches it), or entered directly with
// every variable 0 when no route is found; then the page runs up to the line
// (the line itself not run), passing every key wait with a space and every
// time wait at once. The state of the game at each page's entry is kept, and
// so is the place of the last answer, so moving along one page costs only the
// lines between. Nothing is written to the game's folder.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/script_line_origin.h"
#include "player/canvas.h"
#include "player/engine.h"
#include "player/route_explorer.h"
#include "player/screen_host.h"

namespace velmora::player {

inline constexpr Size kScreenSize{640, 480};

// How the run to the line stopped.
enum class ScreenStop {
    Line,      // just before the line
    KeyWait,   // at the page's first key wait (no line asked for)
    Choice,    // at a choice before the line: the keys decide how it goes on
    LeftPage,  // the page went to another page before the line
    Ended,     // the game ended before the line
    Error,     // a runtime error (see LineScreen::error)
    TooLong,   // ran on without reaching the line or a key wait
};

// Where the page came from.
enum class ScreenRoute {
    Shortest,   // the shortest route of keys from the start (none needed for page 1)
    Kept,       // a route given by the caller that still reaches the page
    NotFound,   // no route: the page was entered directly with every variable 0
    Cut,        // the search ran out of its budget first: entered directly
};

struct ScreenState {
    std::vector<std::pair<std::string, std::int32_t>> values;   // non-zero D.n, then the author's variables (CP932 names)
    int textX = 0, textY = 0;    // where the next text goes
    std::string picture;         // the picture loaded last (CP932), empty when none
    Rgb colour{};                // the drawing and text colour
    FontSpec font{};
};

struct LineScreen {
    bool ok = false;             // false: no screen (see message)
    std::u16string message;      // why there is no screen: a page or line that does not exist
    Canvas screen;               // 640 x 480 (the surface the player sees)
    ScreenState state;
    ScreenStop stop = ScreenStop::Line;
    PlayError error;             // when stop is Error
    ScreenRoute route = ScreenRoute::Shortest;
    KeySequence keys;            // the route's keys
    int page = 0, line = 0;      // asked for (line 0: the first key wait)
    // Whether the state shown is only a guess at what a player has there.
    bool guessed() const { return route == ScreenRoute::NotFound || route == ScreenRoute::Cut || stop == ScreenStop::Choice; }
};

struct ScreenOptions {
    std::filesystem::path gameFolder;   // pictures and save data are read from here
    std::vector<int> lineCounts;        // lines of each page (slot 0 unused)
    RouteBudget routeBudget{};          // the shortest-route search (its cancel: see cancel below)
    std::int64_t stepsToLine = 5'000'000;   // statements from the page's entry to the line
    // Makes the host the game draws on (a window's host draws text as the
    // play-test does); a plain ScreenHost when empty.
    std::function<std::unique_ptr<ScreenHost>()> makeHost;
    // Set from another thread to give up: the run stops as TooLong.
    const std::atomic<bool>* cancel = nullptr;
};

class LineScreens {
public:
    LineScreens(std::shared_ptr<const Program> program, std::shared_ptr<const ScriptLineTable> lines,
                ScreenOptions options);
    ~LineScreens();

    // The screen before line (from 1) of page; line 0 asks for the page's
    // first key wait. ok is false for a page or line that does not exist.
    LineScreen at(int page, int line);

    // A route the caller knows leads to page (from an earlier version of the
    // scenario): tried before a new search, kept when it still arrives.
    void offerRoute(int page, KeySequence keys) { offered_[page] = std::move(keys); }
    // The routes used so far, for offering to the next version's screens.
    const std::map<int, KeySequence>& routesUsed() const { return used_; }

private:
    struct Snapshot;
    struct Entry;

    Entry* entryOf(int page);
    bool replayTo(int page, const KeySequence& keys, Snapshot& out);
    void enterDirectly(int page, Snapshot& out);
    LineScreen runTo(Snapshot& from, int page, int line, LineScreen result);
    Snapshot fresh(int startPage);
    ScreenState stateOf(const Engine& engine, const ScreenHost& host) const;
    bool cancelled(std::int64_t steps) const;

    std::shared_ptr<const Program> program_;
    std::shared_ptr<const ScriptLineTable> lines_;
    ScreenOptions options_;
    std::unique_ptr<ScreenHost> live_;   // the host every run draws on
    ScreenHost pristine_;                // as a new game finds it
    std::map<int, std::unique_ptr<Entry>> entries_;
    std::map<int, KeySequence> offered_, used_;
    std::unique_ptr<Snapshot> last_;   // where the last answer stopped
    int lastPage_ = 0, lastLine_ = 0;
};

// The number of lines of each page, as ScreenOptions::lineCounts takes them
// (pageTexts with slot 0 unused, as generateScript takes them).
std::vector<int> pageLineCounts(const std::vector<std::u16string>& pageTexts);

} // namespace velmora::player
