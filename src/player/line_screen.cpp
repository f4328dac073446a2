/*
 * Produces the screen and game state a player would have at a given line of a page. The game is
 * first brought to the page, by replaying keys from the start or by entering it directly, and that
 * moment is cached as a snapshot; from there it runs statement by statement to the wanted line.
 * All runs share one live host, so each starts by copying a snapshot over it and pointing a copied
 * engine at it.
 */
#include "player/line_screen.h"

#include "core/grammar/script_vocabulary.h"
#include "core/text/text.h"
#include "core/text/page_line_reader.h"
#include "player/key_names.h"
#include "player/route_observer.h"
#include "core/text/script_lexer.h"

namespace velmora::player {

// The engine in a snapshot is bound to the live host, not to the host stored beside it. A snapshot
// is therefore never run in place: both halves are copied out first, which also leaves it
// reusable.
struct LineScreens::Snapshot {
    ScreenHost host;
    std::optional<Engine> engine;
};

struct LineScreens::Entry {
    Snapshot snapshot;
    ScreenRoute route = ScreenRoute::Shortest;
    KeySequence keys;
};

namespace {

// A label can be known by name and still have no statement (a negative entry); such a page does
// not count as existing.
bool pageExists(const Program& program, int page)
{
    int label = program.findLabel(pageLabel(page));
    return label >= 0 && program.labelStmt[static_cast<std::size_t>(label)] >= 0;
}

} // namespace

// Pages count from 1, so entry 0 stays 0 and the result can be indexed by page number.
std::vector<int> pageLineCounts(const std::vector<std::u16string>& pageTexts)
{
    std::vector<int> counts(pageTexts.size(), 0);
    for (std::size_t p = 1; p < pageTexts.size(); ++p) {
        PageLineReader lines(pageTexts[p]);
        std::u16string_view line;
        bool quote = false;
        while (lines.next(line, quote))
            ++counts[p];
    }
    return counts;
}

// The initialiser of live_ reads options_, so options_ has to be declared before it in the class.
LineScreens::LineScreens(std::shared_ptr<const Program> program, std::shared_ptr<const ScriptLineTable> lines,
                         ScreenOptions options)
    : program_(std::move(program)), lines_(std::move(lines)), options_(std::move(options)),
      live_(options_.makeHost ? options_.makeHost() : std::make_unique<ScreenHost>())
{
    // The folder has to be set before pristine_ is copied below, or fresh games would start
    // without it.
    if (!options_.gameFolder.empty())
        live_->setGameFolder(options_.gameFolder);
    options_.routeBudget.gameFolder = options_.gameFolder;
    if (options_.cancel)
        options_.routeBudget.cancel = options_.cancel;
    // Every game starts from this one; its copies share its decoded pictures.
    pristine_ = *live_;
}

LineScreens::~LineScreens() = default;

// The mask lets the flag be read at steps 0, 4096, 8192 and so on; as step 0 is included, a flag
// already set stops a run before its first statement.
bool LineScreens::cancelled(std::int64_t steps) const
{
    // Looked at now and then: an atomic load per statement would cost more than the statement.
    return (steps & 4095) == 0 && options_.cancel && options_.cancel->load(std::memory_order_relaxed);
}

LineScreens::Snapshot LineScreens::fresh(int startPage)
{
    Snapshot s{pristine_, std::nullopt};
    s.engine.emplace(program_, *live_, lines_.get());
    s.engine->setStartPage(startPage);
    return s;
}

// Plays from the start (or from startPage entered directly) with keys, one per
// key wait, until the game enters page; false when it never does.
bool LineScreens::replayTo(int page, const KeySequence& keys, Snapshot& out)
{
    // Without keys a page other than 1 is entered directly; with keys the game starts at page 1.
    // So page 5 with no keys starts at 5, and page 5 with SPACE starts at 1.
    Snapshot s = fresh(keys.empty() && page != 1 ? page : 1);
    static_cast<ScreenHost&>(*live_) = s.host;
    Engine engine = *s.engine;
    engine.setHost(*live_);
    std::size_t next = 0;
    int entered = engine.state().pagesEntered;
    // Each key opens one more segment of play: 2 keys allow 3 times stepsPerSegment.
    for (std::int64_t steps = 0; steps < options_.routeBudget.stepsPerSegment * static_cast<std::int64_t>(keys.size() + 1);
         ++steps) {
        if (cancelled(steps))
            return false;
        RunStatus status = engine.run(1);
        // Tested before the end and error cases, so that reaching the page counts even if the same
        // statement stops the game. The snapshot is taken before anything further on the page
        // runs.
        if (engine.state().pagesEntered != entered) {
            entered = engine.state().pagesEntered;
            if (engine.state().page == page) {
                out.host = static_cast<const ScreenHost&>(*live_);
                out.engine.emplace(engine);
                return true;
            }
        }
        if (status == RunStatus::Ended || status == RunStatus::Error)
            return false;
        if (status == RunStatus::KeyWait) {
            if (next >= keys.size())
                return false;
            auto key = parseKeyWord(keys[next++]);
            if (!key || key->kind != KeyWord::Kind::Key)
                return false;
            // A key still held from the previous wait would otherwise be seen by this one too.
            live_->releaseAll();
            live_->tap(key->code);
        }
    }
    return false;
}

// Tries the cached entry, then the offered keys, then a route search, then direct entry. Null
// means that even direct entry failed; nothing is cached then, so the next call tries again.
LineScreens::Entry* LineScreens::entryOf(int page)
{
    if (auto it = entries_.find(page); it != entries_.end())
        return it->second.get();
    auto entry = std::make_unique<Entry>();
    bool arrived = false;
    if (page == 1) {
        arrived = replayTo(page, {}, entry->snapshot);
    } else if (auto it = offered_.find(page); it != offered_.end() && replayTo(page, it->second, entry->snapshot)) {
        entry->route = ScreenRoute::Kept;
        entry->keys = it->second;
        arrived = true;
    }
    if (!arrived && page != 1) {
        Arrival arrival = findRoute(program_, page, options_.routeBudget);
        if (arrival.found && replayTo(page, arrival.keys, entry->snapshot)) {
            entry->route = ScreenRoute::Shortest;
            entry->keys = arrival.keys;
            arrived = true;
        } else {
            // The route keeps this value when the page is entered directly below, which tells the
            // caller that no keys lead to this state.
            entry->route = arrival.complete ? ScreenRoute::NotFound : ScreenRoute::Cut;
        }
    }
    if (!arrived) {
        // Entered directly: every variable 0, as このページからテストプレイ offers.
        if (!replayTo(page, {}, entry->snapshot))
            return nullptr;
        if (page == 1)
            entry->route = ScreenRoute::Shortest;
    }
    // Directly entered pages are left out, since their empty key list would not lead there from
    // the start.
    if (entry->route == ScreenRoute::Shortest || entry->route == ScreenRoute::Kept)
        used_[page] = entry->keys;
    return (entries_[page] = std::move(entry)).get();
}

ScreenState LineScreens::stateOf(const Engine& engine, const ScreenHost& host) const
{
    ScreenState state;
    const Program& p = *program_;
    int page1 = p.findLabel(pageLabel(1));
    int page1Line = page1 >= 0 && p.labelStmt[page1] >= 0 ? p.lineOf(p.labelStmt[page1]) : 0;
    if (int d = p.findVar(vocabulary::folded(vocabulary::DataVariable)); d >= 0) {
        const Variable& v = engine.state().vars[static_cast<std::size_t>(d)];
        for (std::size_t n = 0; !v.isString && n < v.ints.size(); ++n)
            if (v.ints[n] != 0)
                state.values.emplace_back("D." + std::to_string(n), v.ints[n]);
    }
    for (std::size_t k = 0; k < p.varNames.size(); ++k) {
        const Variable& v = engine.state().vars[k];
        if (p.varLastLine[k] > page1Line && !v.isString && v.ints[0] != 0 && !isGeneratedName(foldName(p.varNames[k])))
            state.values.emplace_back(p.varNames[k], v.ints[0]);
    }
    const WindowState& w = engine.state().windows[static_cast<std::size_t>(engine.state().current)];
    state.textX = w.cx;
    state.textY = w.cy;
    state.colour = w.colour;
    state.font = w.font;
    state.picture = host.lastPicture();
    return state;
}

// Works on copies, so the snapshot passed in can serve again. Running out of steps and being
// cancelled both leave the stop at TooLong.
LineScreen LineScreens::runTo(Snapshot& from, int page, int line, LineScreen result)
{
    static_cast<ScreenHost&>(*live_) = from.host;
    Engine engine = *from.engine;
    engine.setHost(*live_);
    const int entered = engine.state().pagesEntered;
    result.stop = ScreenStop::TooLong;
    for (std::int64_t steps = 0; steps < options_.stepsToLine && !cancelled(steps); ++steps) {
        if (line > 0) {
            ScriptLineOrigin here = engine.origin(engine.currentLine());
            // Tested before the statement runs, so the screen does not yet show the wanted line. A
            // line without statements of its own stops at the next one that has some: asking for 4
            // when only 3 and 5 do stops before 5.
            if (here.page == page && here.line >= line) {
                result.stop = ScreenStop::Line;
                break;
            }
        }
        RunStatus status = engine.run(1);
        if (status == RunStatus::KeyWait) {
            if (line == 0 || engine.keyWait().choice) {
                result.stop = line == 0 ? ScreenStop::KeyWait : ScreenStop::Choice;
                break;
            }
            live_->releaseAll();
            live_->tap(kKeySpace);
            continue;
        }
        if (status == RunStatus::Ended || status == RunStatus::Error) {
            result.stop = status == RunStatus::Ended ? ScreenStop::Ended : ScreenStop::Error;
            result.error = engine.error();
            break;
        }
        // The count is compared rather than the page number, so entering the same page again also
        // counts as leaving.
        if (engine.state().pagesEntered != entered) {
            result.stop = ScreenStop::LeftPage;
            break;
        }
    }
    const Canvas* screen = live_->screen();
    result.screen = screen ? *screen : Canvas(kScreenSize);
    result.state = stateOf(engine, *live_);
    result.ok = true;
    if (result.stop == ScreenStop::Line) {
        // The caller may have passed *last_ as from; this assignment destroys it, so from must not
        // be used afterwards.
        last_ = std::make_unique<Snapshot>(Snapshot{static_cast<const ScreenHost&>(*live_), std::nullopt});
        last_->engine.emplace(engine);
        lastPage_ = page;
        lastLine_ = line;
    }
    return result;
}

LineScreen LineScreens::at(int page, int line)
{
    LineScreen result;
    result.page = page;
    result.line = line;
    if (page < 1 || !pageExists(*program_, page)) {
        result.message = u"ページ " + decimal(page) + u" はありません";
        return result;
    }
    int count = page < static_cast<int>(options_.lineCounts.size()) ? options_.lineCounts[page] : 0;
    if (line < 0 || (!options_.lineCounts.empty() && line > count)) {
        result.message = u"ページ " + decimal(page) + u" に " + decimal(line) + u" 行目はありません (" +
                         decimal(count) + u" 行です)";
        return result;
    }
    Entry* entry = entryOf(page);
    if (!entry) {
        result.message = u"ページ " + decimal(page) + u" に入れませんでした";
        return result;
    }
    result.route = entry->route;
    result.keys = entry->keys;
    if (last_ && lastPage_ == page && line > 0 && line >= lastLine_)
        return runTo(*last_, page, line, std::move(result));
    return runTo(entry->snapshot, page, line, std::move(result));
}

} // namespace velmora::player
