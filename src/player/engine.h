#pragma once
// Runs a compiled script the way HSP 2.x would, one statement at a time,
// talking to the outside only through a Host. The engine is steppable: run()
// executes at most a given number of statements and returns why it stopped,
// so a window can drive it from a timer, show the current line and change
// variables between steps. Copying an Engine copies its whole state (a
// snapshot); the copy talks to the host it is given with setHost.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/script_line_origin.h"
#include "player/engine_state.h"
#include "player/host.h"
#include "player/play_error.h"
#include "player/script_program.h"

namespace velmora::player {

enum class RunStatus {
    Budget,    // maxSteps statements ran; call run() again
    KeyWait,   // the game waits for a key (see keyWait()); set keys, then run() again
    Yield,     // the host's clock has not reached a wait; run() again later
    Ended,     // end, or a stop that no button will answer
    Error,     // see error()
};

struct KeyWait {
    bool choice = false;   // true in *Choice (keys 1..number), false in *PressKey (space)
    int number = 0;        // Number at a choice
    int scriptLine = 0;    // the line of the statement that called the routine
};

// Which way each If statement went, for route testing: outcome[stmt] gains
// bit 1 once its condition was true and bit 2 once it was false; fresh lists,
// in order, the statements whose outcome gained a bit since its owner last
// cleared it. Sized by the engine on first use.
struct ConditionLog {
    std::vector<std::uint8_t> outcome;
    std::vector<int> fresh;
    void note(int stmt, bool taken)
    {
        std::uint8_t bit = taken ? 1 : 2;
        if ((outcome[static_cast<std::size_t>(stmt)] & bit) == 0) {
            outcome[static_cast<std::size_t>(stmt)] |= bit;
            fresh.push_back(stmt);
        }
    }
};

// Told about what the game shows, for transcripts and route testing.
class EngineListener {
public:
    virtual ~EngineListener() = default;
    virtual void pageEntered(int page) {}
    virtual void textPrinted(int window, std::string_view text) {}   // CP932, as print got it
    virtual void titleSet(std::string_view title) {}
};

class Engine {
public:
    Engine(std::shared_ptr<const Program> program, Host& host, const ScriptLineTable* lines = nullptr);

    void setHost(Host& host) { host_ = &host; }
    void setListener(EngineListener* listener) { listener_ = listener; }
    // Enter this page instead of page 1 when the start-up code jumps to *Page1.
    void setStartPage(int page) { startPage_ = page; }
    // Stop with KeyWait at the waits of *PressKeyLoop and *Choice (default on).
    void setPauseAtKeyWaits(bool pause) { pauseAtKeyWaits_ = pause; }
    // Records the outcome of every If statement run into log (shared by the
    // copies of this engine); nullptr stops recording.
    void setConditionLog(ConditionLog* log);

    // Executes at most maxSteps statements, and stops with Budget as soon as
    // work() reaches the work limit (see setWorkLimit).
    RunStatus run(std::int64_t maxSteps);
    // work() at which run() stops; none by default.
    void setWorkLimit(std::int64_t limit) { workLimit_ = limit; }

    const Program& program() const { return *program_; }
    const EngineState& state() const { return state_; }
    EngineState& state() { return state_; }
    const PlayError& error() const { return error_; }
    const KeyWait& keyWait() const { return keyWait_; }
    bool ended() const { return ended_; }
    int endLine() const { return endLine_; }   // script line of the statement that ended the run
    // The run ended at a Stop with no button on any window: the real game
    // would wait there for ever.
    bool stoppedForEver() const { return stoppedForEver_; }
    std::int64_t steps() const { return steps_; }   // statements executed
    // Statements executed plus the drawing they did: one more for every
    // PixelsPerWorkStep pixels a statement filled, copied or loaded.
    std::int64_t work() const { return work_; }
    static constexpr std::int64_t PixelsPerWorkStep = 32;

    // The script line (from 1) of the statement that runs next, and its page
    // and line through the script-line table (0 when unknown).
    int currentLine() const;
    ScriptLineOrigin origin(int scriptLine) const;
    // Where a script line stands in the scenario for a person: its own page
    // and line; for a prelude line, the page line that called the routine;
    // otherwise the page being played with line 0 (its closing END line).
    ScriptLineOrigin place(int scriptLine) const;

    // Which variables were written since the engine was made or since
    // clearWritten() (1 each); copies keep it. The route search compares and
    // copies only these between states of one game.
    const std::vector<std::uint8_t>& written() const { return written_; }
    void markWritten(int var) { written_[static_cast<std::size_t>(var)] = 1; }
    void clearWritten() { std::fill(written_.begin(), written_.end(), std::uint8_t{0}); }
    // A variable about to be changed.
    Variable& writableVar(int var)
    {
        markWritten(var);
        return state_.vars[static_cast<std::size_t>(var)];
    }
    // Becomes a copy of source, keeping its own host, where both are copies
    // of one engine made after its clearWritten(): the variables neither has
    // written are equal already and are not copied. source is left as it was.
    void assignFrom(Engine& source);

    // Variables by name (any case); nothing when the script has no such name.
    std::optional<std::int32_t> intVariable(std::string_view name, int index = 0) const;
    bool setIntVariable(std::string_view name, int index, std::int32_t value);

    // --- Used by the command functions.
    struct Value {
        bool isString = false;
        std::int32_t i = 0;
        std::string s;
    };
    Host& host() { return *host_; }
    EngineListener* listener() { return listener_; }
    WindowState& window() { return state_.windows[state_.current]; }
    WindowState* windowById(int id);   // nullptr when the id is out of range or not created
    Value eval(const Expr& e);
    std::int32_t evalInt(const Expr& e);
    std::string evalString(const Expr& e);
    // The same of one operand (a parameter's value).
    Value eval(const Operand& o) { return operandValue(o); }
    std::int32_t evalInt(const Operand& o);
    std::string evalString(const Operand& o);
    // Parameter n as a number/string, or the default when omitted.
    std::int32_t intParam(const Stmt& s, std::size_t n, std::int32_t fallback);
    std::string stringParam(const Stmt& s, std::size_t n, const std::string& fallback = {});
    bool hasParam(const Stmt& s, std::size_t n) const { return n < s.params().size() && s.params()[n].present(); }
    // The variable slot and element of a variable parameter.
    Variable& varParam(const Stmt& s, std::size_t n, std::size_t& element);
    void assign(int var, std::size_t element, Value v);
    std::string readString(const Variable& v, std::size_t element) const;
    void writeString(int var, std::size_t element, std::string_view bytes);
    void jump(int stmt) { next_ = stmt; }
    void jumpLabel(int label);
    void gosubLabel(int label);
    void returnFromSub();
    void startRepeat(const Stmt& s);
    void loopBack();
    void end()
    {
        ended_ = true;
        endLine_ = currentLine();
    }
    // A Stop that nothing can answer: ends the run as a trap.
    void stopForEver()
    {
        stoppedForEver_ = true;
        end();
    }
    // A wait until the given clock time; the statement completes when reached.
    void waitUntil(std::int64_t target);
    [[noreturn]] void fail(int hspCode, std::u16string message, std::string subject = {});
    void resetWindow(int id, Size size, SurfaceKind kind);
    // Counts a drawing statement's pixels into work().
    void chargePixels(std::int64_t pixels)
    {
        if (pixels > 0)
            work_ += pixels / PixelsPerWorkStep;
    }

private:
    // The statements of run(), outside its try block: where exceptions are
    // caught only in the functions that catch them (the browser player), the
    // statements then run without a catching wrapper around every call. Kept
    // out of line so that it stays outside.
    [[gnu::noinline]] RunStatus runSteps(std::int64_t maxSteps);
    bool atKeyWait(int pc) const;
    void enterLabel(const Stmt& s);
    void execute(const Stmt& s);
    std::size_t checkedElement(const Variable& v, int var, std::int32_t index);
    Value operandValue(const Operand& o);
    void raise(const PlayError& e);

    std::shared_ptr<const Program> program_;
    Host* host_ = nullptr;
    const ScriptLineTable* lines_ = nullptr;
    EngineListener* listener_ = nullptr;
    ConditionLog* conditionLog_ = nullptr;
    EngineState state_;
    std::vector<std::uint8_t> written_;   // by variable
    PlayError error_;
    KeyWait keyWait_;
    int next_ = -1;
    int startPage_ = 1;
    bool pauseAtKeyWaits_ = true;
    bool resumingWait_ = false;
    bool ended_ = false;
    bool failed_ = false;
    bool stoppedForEver_ = false;
    int endLine_ = 0;
    std::int64_t steps_ = 0;
    std::int64_t work_ = 0;
    std::int64_t workLimit_ = INT64_MAX;
    int pressKeyWait_ = -1;
    int choiceWait_ = -1;
    int choiceNumberVar_ = -1;
};

// Thrown by Engine::fail inside a statement and caught by run().
struct EngineFailure {
    PlayError error;
};

} // namespace velmora::player
