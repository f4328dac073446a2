/*
 * Plays a script from its start to the first key wait, then takes the waiting states from a queue
 * in the order they were found and plays each on with the keys it accepts. A played step goes
 * through expand(), follow(), runSegment() and conclude(), which either records a finding or hands
 * the game to store(), where a state not seen before joins the queue. Records point back to their
 * parents, so a key sequence can be rebuilt from any of them. The first stored state becomes the
 * template the later ones are encoded against. A budget or a cancel sets stop_, which ends the
 * loop, and report() then sorts what was gathered into its lists.
 */
#include "player/route_explorer.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "core/checking/statistics.h"
#include "core/story/story_graph.h"
#include "core/grammar/script_vocabulary.h"
#include "player/key_names.h"
#include "player/route_observer.h"
#include "player/route_state.h"

namespace velmora::player {

namespace {

// How a stretch of play between two keys came out. Stopped means that a budget or a cancel cut it
// short, so conclude() records nothing for it.
enum class Segment { Wait, Ended, Trap, Error, Loop, LongRun, Stopped, Arrived };

// Every stored state: where it was played from, with which key, how many keys in.
struct Record {
    // The state at the first key wait has kNoRecord here, which is where keysOf() ends its walk;
    // its key means nothing, since no key led to it.
    std::uint32_t parent = kNoRecord;
    std::uint32_t depth = 0;
    std::uint8_t key = 0;
};

// A state waiting to be played on. The key wait is kept beside the encoded state, so the keys to
// try and the choice's line are known without asking the engine again.
struct Pending {
    std::uint32_t id = 0;
    KeyWait wait;
    std::string state;
};

// A segment is checked for a repeated state once it has run this many
// statements without a key wait (an eighth of a small segment budget), then
// at a fixed spacing: ordinary pages never pay for it. Each check compares
// with the state saved at the last doubling of the statement count (Brent), so
// a loop of period p is found once the count passes about twice its lead-in
// and p times the spacing.
constexpr std::int64_t kCycleCheckFrom = 65536;
constexpr std::int64_t kCycleCheckEvery = 1024;

// Scales the two constants down for small budgets. With 80000 steps per segment, checks start at
// 80000 / 8 = 10000 and come every 10000 / 64 = 156 statements; the default of 10000000 gives
// 65536 and 1024. The initializer of every reads from, so from must stay declared first.
struct CycleChecks {
    std::int64_t from, every;
    explicit CycleChecks(std::int64_t stepsPerSegment)
        : from(std::min(kCycleCheckFrom, std::max<std::int64_t>(1024, stepsPerSegment / 8))),
          every(std::min(kCycleCheckEvery, std::max<std::int64_t>(16, from / 64)))
    {
    }
};
// What the search's containers cost beyond the bytes of a state.
constexpr std::size_t kSeenEntryBytes = 48;
// conclude() passes a node's parent to the reading graph as it is, so the mark for "no parent" has
// to be the graph's start.
static_assert(kNoRecord == ReadingGraph::kStart, "the first segment's steps leave the start");
// Added by store() and taken off by run() for the same entry; both must use the same sum or
// queuedBytes_ drifts.
constexpr std::size_t kPendingOverhead = sizeof(Pending) + 16;
// A choice key is followed statement by statement at most this far.
constexpr int kChoiceStepLimit = 100000;

// Key 0 stands for the space that ends a pause; 1 to 9 are the digits of a choice.
std::string keyWord(int key) { return key == 0 ? "SPACE" : std::to_string(key); }

// The pages a chain of page moves and branches leads to from page 1, by page
// number (slot 0 unused): no route can reach any other.
std::vector<bool> linkedFromFirstPage(const std::vector<std::u16string>& pageTexts)
{
    std::vector<bool> linked(pageTexts.size(), false);
    if (pageTexts.size() < 2)
        return linked;
    std::vector<std::size_t> stack{1};
    linked[1] = true;
    while (!stack.empty()) {
        std::size_t page = stack.back();
        stack.pop_back();
        for (const JumpLine& jump : scanJumps(pageTexts[page])) {
            auto to = static_cast<std::size_t>(targetPageNumber(jump.target));
            // A target of 0 fails the first test, and a negative one turns into a huge unsigned
            // number that fails the second. Marking a page when it is pushed puts it on the stack
            // once at most, so pages that lead back to each other still end the loop.
            if (to > 0 && to < linked.size() && !linked[to]) {
                linked[to] = true;
                stack.push_back(to);
            }
        }
    }
    return linked;
}

// An estimate for the memory budget, not an exact size: variables with their buffers, and written
// files with a flat 64 bytes each for bookkeeping.
std::size_t approximateBytes(const RouteNode& n)
{
    std::size_t bytes = sizeof(RouteNode);
    for (const Variable& v : n.engine.state().vars) {
        bytes += sizeof(Variable) + v.ints.size() * sizeof(std::int32_t);
        for (const std::string& s : v.strings)
            bytes += sizeof(std::string) + s.capacity();
    }
    for (const auto& [name, file] : n.host.writtenFiles())
        bytes += name.size() + file.size() + 64;
    return bytes;
}

// Good for one search: construct, set the observer's target if a page is sought, call run(), then
// report() at most once, since it moves the result out.
class Explorer {
public:
    Explorer(std::shared_ptr<const Program> program, const ScriptLineTable* lines, const RouteBudget& budget,
             const std::vector<std::u16string>* pageTexts)
        : program_(std::move(program)), lines_(lines), pageTexts_(pageTexts), budget_(budget),
          observer_(*program_, lines, pageTexts),
          started_(std::chrono::steady_clock::now())
    {
        gopage_ = program_->findVar(vocabulary::folded(vocabulary::ChoiceTakenVariable));
    }

    void run();
    RouteReport report();
    std::size_t states() const { return seen_.size(); }
    bool stoppedEarly() const { return stop_ != RouteStop::None; }
    RouteObserver& observer() { return observer_; }
    const std::optional<KeySequence>& arrivalKeys() const { return arrivalKeys_; }

private:
    Segment runSegment(RouteNode& n, int choiceLine, bool& fellThrough);
    std::optional<Segment> stepThroughChoice(RouteNode& n, int choiceLine, bool& fellThrough);
    static Segment ended(const RouteNode& n, RunStatus status);
    std::uint64_t segmentKey(RouteNode& n);
    int fallThroughLine(int choiceLine);
    bool isBranchLine(int line) const;
    bool outOfBudget();
    bool outOfTime();
    void expand(Pending p);
    void follow(RouteNode& n, const Pending& from, int key);
    void conclude(RouteNode& n, Segment result);
    // The record of the state n waits in (a new one, or the one seen before).
    std::uint32_t store(RouteNode& n);
    void readingFigures();
    std::size_t memoryNow() const;
    KeySequence keysOf(std::uint32_t id) const;
    KeySequence keysOf(const RouteNode& n) const;
    RouteFinding finding(const RouteNode& n, int scriptLine) const;
    // Keeps the first finding for each key. As states are played in order of depth, that is also
    // one with the fewest keys.
    template <class Key>
    void addOnce(std::vector<RouteFinding>& list, std::set<Key>& keys, Key key, const RouteNode& n, int scriptLine)
    {
        if (keys.insert(key).second)
            list.push_back(finding(n, scriptLine));
    }

    // Must stay declared above observer_, whose initializer dereferences it; members are
    // initialized in order of declaration.
    std::shared_ptr<const Program> program_;
    // Not owned, like pageTexts_: the caller's objects must live until report() has returned.
    // Either may be null.
    const ScriptLineTable* lines_;
    const std::vector<std::u16string>* pageTexts_;
    RouteBudget budget_;
    RouteObserver observer_;
    std::optional<KeySequence> arrivalKeys_;
    RouteReport report_;
    std::chrono::steady_clock::time_point started_;
    // Below zero by more than the progress interval, so the first call of outOfBudget() that gets
    // that far reports at once.
    double lastProgress_ = -1;
    double now_ = 0;   // seconds since the start, as outOfTime() last read the clock
    std::unique_ptr<RouteNode> template_;
    // The state being played on and a copy of it for each key but the last,
    // kept from state to state so that their buffers are reused.
    std::unique_ptr<RouteNode> work_, child_;
    std::optional<StateCodec> codec_;
    std::unique_ptr<RouteNode> rootSnapshot_;   // compares the states of the first segment
    std::optional<StateCodec> rootCodec_;
    std::size_t templateBytes_ = 0;
    // Ordered by depth: states are taken from the front and their successors, one key deeper, go
    // to the back.
    std::deque<Pending> queue_;
    // Indexed by record id and only appended to, so ids held by queue entries, seen_ and the
    // reading graph stay valid.
    std::vector<Record> records_;
    std::unordered_map<std::uint64_t, std::uint32_t> seen_;   // state key to its record
    ReadingGraph reading_;
    std::unordered_map<int, int> endingIndex_;   // end line to its place in report_.endings
    std::size_t queuedBytes_ = 0;
    std::int64_t steps_ = 0;
    RouteStop stop_ = RouteStop::None;
    bool done_ = false;
    int gopage_ = -1;
    std::unordered_map<int, int> fallThrough_;
    std::set<int> endingLines_, trapLines_, loopLines_, longRunLines_;
    std::set<std::pair<int, int>> branchKeys_;
    std::set<std::tuple<int, int, std::string>> errorKeys_;
};

// Reads the clock into now_ and sets stop_ if the time is up or a cancel was asked for; the cancel
// wins when both hold. It also returns true when stop_ was set before.
bool Explorer::outOfTime()
{
    now_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    if (budget_.cancel && budget_.cancel->load(std::memory_order_relaxed))
        stop_ = RouteStop::Cancelled;
    else if (now_ >= budget_.seconds)
        stop_ = RouteStop::Time;
    return stop_ != RouteStop::None;
}

// Asked between two states, not between the keys of one. With a limit of 100 states and 99 seen, a
// choice of nine keys is still played through and may bring the count to 108 before the next call
// stops the search.
bool Explorer::outOfBudget()
{
    if (stop_ != RouteStop::None || outOfTime())
        return true;
    std::size_t memory = memoryNow();
    report_.peakBytes = std::max(report_.peakBytes, memory);
    if (seen_.size() >= budget_.states)
        stop_ = RouteStop::States;
    else if (memory >= budget_.memoryBytes)
        stop_ = RouteStop::Memory;
    const double now = now_;
    if (budget_.progress && now - lastProgress_ >= 0.05) {
        lastProgress_ = now;
        int depth = queue_.empty() ? 0 : static_cast<int>(records_[queue_.front().id].depth);
        budget_.progress(RouteProgress{seen_.size(), queue_.size(), depth, now});
    }
    return stop_ != RouteStop::None;
}

std::size_t Explorer::memoryNow() const
{
    // The template and the two games being played (a state and its child),
    // each about the template's size, then what is stored.
    return 3 * templateBytes_ + queuedBytes_ + records_.capacity() * sizeof(Record) + seen_.size() * kSeenEntryBytes +
           seen_.bucket_count() * sizeof(void*) + observer_.bytesKept() + reading_.bytesKept();
}

// True if a statement on the line is an If whose expression starts with the GoPage variable. The
// line after it must have an entry in lineStart too, as that entry marks where the statements of
// this one end.
bool Explorer::isBranchLine(int line) const
{
    const Program& p = *program_;
    if (line < 1 || line + 1 >= static_cast<int>(p.lineStart.size()))
        return false;
    for (int k = p.lineStart[line]; k < p.lineStart[line + 1]; ++k) {
        const Stmt& s = p.stmts[k];
        if (s.kind == StmtKind::If && s.expr()->first.kind == Operand::Kind::Var && s.expr()->first.var == gopage_)
            return true;
    }
    return false;
}

int Explorer::fallThroughLine(int choiceLine)
{
    // The branches of a choice are the lines after it that test GoPage; a key
    // none of them takes runs on to the first line after them.
    auto it = fallThrough_.find(choiceLine);
    if (it != fallThrough_.end())
        return it->second;
    int line = choiceLine + 1;
    while (isBranchLine(line))
        ++line;
    return fallThrough_[choiceLine] = line;
}

// Expects a status other than Budget and Yield, which the callers handle first; whatever is
// neither a key wait nor an end counts as an error.
Segment Explorer::ended(const RouteNode& n, RunStatus status)
{
    if (status == RunStatus::KeyWait)
        return Segment::Wait;
    if (status == RunStatus::Ended)
        return n.engine.stoppedForEver() ? Segment::Trap : Segment::Ended;
    return Segment::Error;
}

// Returns a result if play ended, waited or arrived on the way, otherwise nothing, and
// runSegment() plays on from there. fellThrough is written only once the game has left the choice
// and its branches, so it keeps the caller's false in the other cases, the step limit included.
std::optional<Segment> Explorer::stepThroughChoice(RouteNode& n, int choiceLine, bool& fellThrough)
{
    // Statement by statement until the game is back on the page's lines
    // (out of *Choice and of any routine a branch calls) outside the branch
    // lines: at the line after them the key had no branch.
    std::size_t depth = n.engine.state().calls.empty() ? 0 : n.engine.state().calls.size() - 1;
    int after = fallThroughLine(choiceLine);
    // The lines as statement ranges: [branches, fallen) are the choice and
    // its branch lines, [fallen, beyond) the line after them.
    const std::vector<int>& lineStart = program_->lineStart;
    // Comparing statement numbers spares a line lookup on each step. It needs entries for the
    // choice, the line after the branches and the one beyond; without them the loop compares line
    // numbers instead.
    const bool byStatement = choiceLine >= 1 && after + 1 < static_cast<int>(lineStart.size());
    const int branches = byStatement ? lineStart[choiceLine] : 0;
    const int fallen = byStatement ? lineStart[after] : 0;
    const int beyond = byStatement ? lineStart[after + 1] : 0;
    for (int k = 0; k < kChoiceStepLimit; ++k) {
        RunStatus status = n.engine.run(1);
        if (status != RunStatus::Budget && status != RunStatus::Yield)
            return ended(n, status);
        if (observer_.arrived)
            return Segment::Arrived;
        if (n.engine.state().calls.size() > depth)
            continue;
        if (byStatement) {
            const int pc = n.engine.state().pc;
            if (pc >= branches && pc < fallen)
                continue;
            fellThrough = pc >= fallen && pc < beyond;
            return std::nullopt;
        }
        int line = n.engine.currentLine();
        if (line >= choiceLine && line < after)
            continue;
        fellThrough = line == after;
        return std::nullopt;
    }
    return std::nullopt;
}

// A hash of the whole state, used to spot a repeat within one segment. The codec needs a game to
// compare with, and codec_ exists only after the first key wait, so the first segment takes a copy
// of itself at its first check and encodes against that. Both sides of a comparison must use the
// same codec, which holds as codec_ is not created during a segment.
std::uint64_t Explorer::segmentKey(RouteNode& n)
{
    const StateCodec* codec = codec_ ? &*codec_ : nullptr;
    if (!codec) {
        if (!rootSnapshot_) {
            rootSnapshot_ = std::make_unique<RouteNode>(n);
            rootCodec_.emplace(*rootSnapshot_);
        }
        codec = &*rootCodec_;
    }
    std::uint64_t h = StateCodec::key(codec->encode(n));
    // Held keys decide what GetKey sees next.
    for (int code : {kKeyEscape, kKeySpace, 49, 50, 51, 52, 53, 54, 55, 56, 57})
        h = (h ^ static_cast<std::uint64_t>(n.host.keyDown(code))) * 1099511628211ull;
    return h;
}

// Plays n until it waits, ends, fails, arrives, repeats a state or uses up a budget. Each return
// goes through finish, which adds the segment's statements to steps_; a return without it would
// leave them out of the total budget.
Segment Explorer::runSegment(RouteNode& n, int choiceLine, bool& fellThrough)
{
    // The nodes played on change from key to key, so the observer is tied to the current engine
    // each time. Its character and time counts start from zero because conclude() books them for
    // this one step.
    observer_.attach(n.engine);
    observer_.segmentCharacters = 0;
    observer_.segmentSlowMs = 0;
    const std::int64_t start = n.engine.steps();
    auto used = [&] { return n.engine.steps() - start; };
    auto finish = [&](Segment s) {
        steps_ += used();
        return s;
    };
    if (choiceLine > 0)
        if (auto result = stepThroughChoice(n, choiceLine, fellThrough))
            return finish(*result);
    const CycleChecks checks(budget_.stepsPerSegment);
    std::uint64_t saved = 0;
    std::int64_t nextSave = checks.from;
    for (;;) {
        std::int64_t u = used();
        // Tested before the repeat check, so a budget below the first check, say 500 statements,
        // gives LongRun without any state being hashed.
        if (u >= budget_.stepsPerSegment)
            return finish(Segment::LongRun);
        if (u >= budget_.totalSteps - steps_) {
            stop_ = RouteStop::Steps;
            return finish(Segment::Stopped);
        }
        std::int64_t chunk = checks.from - u;
        if (u >= checks.from) {
            if (outOfTime())
                return finish(Segment::Stopped);
            std::uint64_t h = segmentKey(n);
            if (h == saved)
                return finish(Segment::Loop);
            // With checks from 10000 every 156 statements, the state is saved at 10000 and next at
            // the first check past 20000, which is 20140 if each run uses its whole chunk. The
            // comparison comes first, so a state is not compared with itself.
            if (u >= nextSave) {
                saved = h;
                nextSave *= 2;
            }
            chunk = checks.every;
        }
        // Cut to what is left of both budgets. The tests above make sure that each of the three
        // terms is at least 1, so the engine always gets something to do.
        chunk = std::min({chunk, budget_.stepsPerSegment - u, budget_.totalSteps - steps_ - u});
        RunStatus status = n.engine.run(chunk);
        if (status == RunStatus::Budget || status == RunStatus::Yield) {
            if (observer_.arrived)
                return finish(Segment::Arrived);
            continue;
        }
        return finish(ended(n, status));
    }
}

// Walks from the record to the first state and turns the keys round. If record 7 came from record
// 3 by space and 3 from record 0 by key 2, the walk gathers SPACE, 2 and returns 2, SPACE. The
// first state and kNoRecord both give an empty sequence.
KeySequence Explorer::keysOf(std::uint32_t id) const
{
    KeySequence keys;
    for (; id != kNoRecord && records_[id].parent != kNoRecord; id = records_[id].parent)
        keys.push_back(keyWord(records_[id].key));
    std::reverse(keys.begin(), keys.end());
    return keys;
}

// For a game that may not be stored, such as one that ended or failed: the keys of the state it
// was played from, then its own.
KeySequence Explorer::keysOf(const RouteNode& n) const
{
    if (n.parent == kNoRecord)
        return {};
    KeySequence keys = keysOf(n.parent);
    keys.push_back(keyWord(n.key));
    return keys;
}

RouteFinding Explorer::finding(const RouteNode& n, int scriptLine) const
{
    RouteFinding f;
    f.scriptLine = scriptLine;
    ScriptLineOrigin o = n.engine.place(scriptLine);
    f.page = o.page;
    f.pageLine = o.line;
    f.keys = keysOf(n);
    return f;
}

std::uint32_t Explorer::store(RouteNode& n)
{
    // The first state to arrive here becomes the template. Its codec and size are fixed from then
    // on, and expand() starts from the same template when it decodes.
    if (!codec_) {
        template_ = std::make_unique<RouteNode>(n);
        template_->engine.clearWritten();
        codec_.emplace(*template_);
        templateBytes_ = approximateBytes(*template_);
    }
    std::string state = codec_->encode(n);
    // The id is the place the record will get if the state is new, so the record must be pushed
    // before anything else can be stored. A state seen before returns its old id, which lets the
    // reading graph join the two routes.
    const auto id = static_cast<std::uint32_t>(records_.size());
    auto [at, fresh] = seen_.try_emplace(StateCodec::key(state), id);
    if (!fresh)
        return at->second;
    Record r;
    if (n.parent != kNoRecord) {
        r.parent = n.parent;
        r.depth = records_[n.parent].depth + 1;
        r.key = static_cast<std::uint8_t>(n.key);
    }
    records_.push_back(r);
    const KeyWait& wait = n.engine.keyWait();
    if (wait.choice && wait.number < 1) {
        // Keys above Number are ignored, so this choice waits for ever.
        RouteFinding f = finding(n, wait.scriptLine);
        f.error = PlayError{0, u"選択肢の数が 1 より小さいので、どのキーでも先へ進めません", {}, wait.scriptLine,
                            f.page, f.pageLine};
        if (errorKeys_.insert(std::tuple{wait.scriptLine, 0, std::string()}).second)
            report_.errors.push_back(std::move(f));
        // The state keeps its record, so steps can lead to it, but it is not queued; expand()
        // therefore gets no choice without keys.
        return id;
    }
    report_.storedBytes += state.size();
    queuedBytes_ += state.capacity() + kPendingOverhead;
    queue_.push_back(Pending{id, wait, std::move(state)});
    return id;
}

// Sorts the outcome of a segment into the report. Repeats are dropped by line, for errors by line,
// code and subject, so a fault met on many routes is listed once.
void Explorer::conclude(RouteNode& n, Segment result)
{
    observer_.settle(RouteObserver::Step{n.parent, n.key});
    // runSegment() looks at the arrival only when the engine gives back control unfinished. A page
    // reached in the same run that then came to a key wait or an end is caught here, whatever the
    // result says.
    if (observer_.arrived && !done_)
        result = Segment::Arrived;
    switch (result) {
    case Segment::Arrived:
        arrivalKeys_ = keysOf(n);
        done_ = true;
        return;
    case Segment::Wait: {
        std::uint32_t id = store(n);
        if (budget_.reading)
            reading_.addStep(n.parent, n.key, id, observer_.segmentCharacters, observer_.segmentSlowMs);
        return;
    }
    case Segment::Ended:
        if (budget_.reading) {
            auto [at, fresh] = endingIndex_.try_emplace(n.engine.endLine(), static_cast<int>(report_.endings.size()));
            reading_.addEnding(n.parent, n.key, at->second, observer_.segmentCharacters, observer_.segmentSlowMs);
        }
        return addOnce(report_.endings, endingLines_, n.engine.endLine(), n, n.engine.endLine());
    case Segment::Trap:
        return addOnce(report_.traps, trapLines_, n.engine.endLine(), n, n.engine.endLine());
    case Segment::Error: {
        const PlayError& e = n.engine.error();
        if (errorKeys_.insert(std::tuple{e.scriptLine, e.hspCode, e.subject}).second) {
            RouteFinding f = finding(n, e.scriptLine);
            f.error = e;
            report_.errors.push_back(std::move(f));
        }
        return;
    }
    case Segment::Loop:
        return addOnce(report_.endlessLoops, loopLines_, n.engine.currentLine(), n, n.engine.currentLine());
    case Segment::LongRun:
        return addOnce(report_.longRuns, longRunLines_, n.engine.currentLine(), n, n.engine.currentLine());
    case Segment::Stopped:
        return;
    }
}

void Explorer::follow(RouteNode& n, const Pending& from, int key)
{
    n.parent = from.id;
    n.key = key;
    // Keys still down from the route so far would change what the game reads next, so they are let
    // go before the new one is tapped.
    n.host.releaseAll();
    n.host.tap(key == 0 ? kKeySpace : kKeyDigit1 + key - 1);
    bool fellThrough = false;
    Segment result = runSegment(n, key > 0 ? from.wait.scriptLine : 0, fellThrough);
    if (fellThrough && branchKeys_.insert({from.wait.scriptLine, key}).second) {
        RouteFinding f = finding(n, from.wait.scriptLine);
        f.key = key;
        ScriptLineOrigin o = n.engine.origin(from.wait.scriptLine);
        f.page = o.page;
        f.pageLine = o.line;
        report_.missingBranches.push_back(std::move(f));
    }
    conclude(n, result);
}

// Plays one state on with each key it accepts. The entry was taken off the queue beforehand, so
// the states that follow() adds go behind the ones already waiting.
void Explorer::expand(Pending p)
{
    if (!work_) {
        work_ = std::make_unique<RouteNode>(*template_);
        child_ = std::make_unique<RouteNode>(*template_);
    } else {
        // The encoded state is a difference from the template, so the game must equal the template
        // again before decode() is applied; leftovers of the last state would otherwise remain.
        work_->assignFrom(*template_);
    }
    RouteNode& base = *work_;
    codec_->decode(p.state, base);
    // A pause has the single key 0. A choice has 1 to Number, at most 9, as there are no more
    // digit keys.
    int keys = p.wait.choice ? std::min(p.wait.number, 9) : 1;
    int first = p.wait.choice ? 1 : 0;
    for (int k = 0; k < keys && !done_ && stop_ == RouteStop::None; ++k) {
        // The last key is played on base itself, which saves a copy: of three keys, 1 and 2 run on
        // child_ and 3 on work_. Playing on base any earlier would spoil the state for the keys
        // after it.
        if (k + 1 == keys) {
            follow(base, p, first + k);
        } else {
            child_->assignFrom(base);
            follow(*child_, p, first + k);
        }
    }
}

void Explorer::run()
{
    RouteNode root(program_, lines_);
    if (!budget_.gameFolder.empty())
        root.host.setGameFolder(budget_.gameFolder);
    bool unused = false;
    conclude(root, runSegment(root, 0, unused));
    // Needed for the first segment alone: either codec_ exists by now, or nothing was queued and
    // no further segment runs.
    rootSnapshot_.reset();
    rootCodec_.reset();
    while (!queue_.empty() && !done_ && !outOfBudget()) {
        Pending p = std::move(queue_.front());
        queue_.pop_front();
        queuedBytes_ -= p.state.capacity() + kPendingOverhead;
        expand(std::move(p));
    }
    report_.peakBytes = std::max(report_.peakBytes, memoryNow());
}

// Call after run(). The order inside matters: complete decides how pages are split and whether the
// reading figures count as exact, so it is set first.
RouteReport Explorer::report()
{
    const Program& p = *program_;
    for (std::size_t k = 0; k < p.labelPage.size(); ++k)
        if (p.labelPage[k] > 0 && p.labelStmt[k] >= 0)
            report_.pages.push_back(p.labelPage[k]);
    std::sort(report_.pages.begin(), report_.pages.end());
    // An arrival that leaves states in the queue counts as incomplete too, and so does a long run,
    // since what lies behind it was not seen.
    report_.complete = stop_ == RouteStop::None && queue_.empty() && report_.longRuns.empty();
    // A page an incomplete search did not get to is unreached only when no
    // jump leads there at all.
    const std::vector<bool> linked = pageTexts_ ? linkedFromFirstPage(*pageTexts_) : std::vector<bool>{};
    auto provedUnreached = [&](int page) {
        if (report_.complete)
            return true;
        // A page number past the end of the texts has no slot and counts as not linked.
        return pageTexts_ && !(static_cast<std::size_t>(page) < linked.size() && linked[page]);
    };
    for (int page : report_.pages) {
        if (observer_.reached().count(page))
            report_.reached.push_back(page);
        else
            (provedUnreached(page) ? report_.unreached : report_.notYetReached).push_back(page);
    }
    report_.compileProblems = p.problems;
    for (PlayError& e : report_.compileProblems) {
        if (lines_ && e.scriptLine >= 1 && e.scriptLine <= static_cast<int>(lines_->size())) {
            e.page = (*lines_)[e.scriptLine - 1].page;
            e.pageLine = (*lines_)[e.scriptLine - 1].line;
        }
    }
    observer_.finish(report_, [this](RouteObserver::Step step) {
        if (step.parent == kNoRecord)
            return KeySequence{};
        KeySequence keys = keysOf(step.parent);
        keys.push_back(keyWord(step.key));
        return keys;
    });
    if (budget_.reading)
        readingFigures();
    report_.states = seen_.size();
    report_.steps = steps_;
    report_.stoppedBy = stop_;
    std::uint32_t deepest = 0;
    for (const Record& r : records_)
        deepest = std::max(deepest, r.depth);
    // The queue is ordered by depth, so its front has the fewest keys of the states still waiting;
    // with an empty queue the deepest record counts.
    report_.depth = static_cast<int>(queue_.empty() ? deepest : records_[queue_.front().id].depth);
    report_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    return std::move(report_);
}

// Relies on solve() numbering the endings as conclude() did, in the order of report_.endings, so
// that place k means the same ending in both.
void Explorer::readingFigures()
{
    ReadingReport& r = report_.reading;
    r.exact = report_.complete;
    r.endings = reading_.solve(records_.size(), report_.endings.size());
    for (std::size_t k = 0; k < r.endings.size(); ++k) {
        r.endings[k].scriptLine = report_.endings[k].scriptLine;
        r.endings[k].page = report_.endings[k].page;
        r.endings[k].line = report_.endings[k].pageLine;
    }
    if (!pageTexts_)
        return;
    const ScenarioStatistics stats = scenarioStatistics(*pageTexts_);
    for (int p = 1; p <= stats.pageCount(); ++p)
        r.pages.push_back(PageCharacters{p, stats.pages[static_cast<std::size_t>(p - 1)].characters});
    r.storyCharacters = stats.total.characters;
}

} // namespace

RouteReport exploreRoutes(std::shared_ptr<const Program> program, const ScriptLineTable* lines, const RouteBudget& budget,
                          const std::vector<std::u16string>* pageTexts)
{
    Explorer x(std::move(program), lines, budget, pageTexts);
    x.run();
    return x.report();
}

// Works without line table and page texts. The target has to be set before run(), because the
// first segment may already reach the page.
Arrival findRoute(std::shared_ptr<const Program> program, int page, const RouteBudget& budget)
{
    Explorer x(std::move(program), nullptr, budget, nullptr);
    x.observer().target = page;
    x.run();
    Arrival arrival;
    arrival.found = x.arrivalKeys().has_value();
    if (arrival.found) {
        arrival.keys = *x.arrivalKeys();
        arrival.values = x.observer().arrivalValues;
    }
    arrival.states = x.states();
    // False only when the page was not found and a budget or a cancel ended the search; an arrival
    // settles the question however many states are left.
    arrival.complete = arrival.found || !x.stoppedEarly();
    return arrival;
}

} // namespace velmora::player
