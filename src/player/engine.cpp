/*
 * Runs a compiled script one statement at a time. A driver calls run() again and again; each call
 * goes on from the saved program counter until the script ends, fails, must wait, reaches a key
 * wait or uses up its budget. Each statement is dispatched by execute(), which evaluates
 * expressions, stores variables or calls a function of the command table, and those functions call
 * back into the engine for parameters, jumps and waits. Jumps only set next_, which becomes the
 * program counter once the statement is done. Errors are thrown by fail() and turned into a
 * lasting failed state by run().
 */
#include "player/engine.h"

#include <algorithm>

#include "core/grammar/script_vocabulary.h"
#include "player/command_table.h"
#include "core/text/script_lexer.h"
#include "player/value_text.h"

namespace velmora::player {

namespace {

// The most GoSub calls that may be open at once; gosubLabel() fails beyond it, so endless
// recursion ends in a script error.
constexpr std::size_t kMaxCallDepth = 256;
// No string may grow past this (HSP 2.x buffers were fixed; this only keeps a
// runaway calculation such as s=s+s in a loop from exhausting memory).
constexpr std::size_t kMaxStringBytes = 4u << 20;

// Index of the await that stands directly after the named label, or -1 if the label is missing or
// something else follows it. As -1 is no valid statement index, atKeyWait() then simply never
// matches.
int statementAfterLabel(const Program& p, std::string_view name)
{
    int label = p.findLabel(vocabulary::folded(name));
    if (label < 0 || p.labelStmt[label] < 0)
        return -1;
    int next = p.labelStmt[label] + 1;
    int await = findCommand("await");
    if (next >= static_cast<int>(p.stmts.size()) || p.stmts[next].kind != StmtKind::Command || p.stmts[next].command != await)
        return -1;
    return next;
}

// An operand that stands for the value (a string by a view of its bytes).
Operand constantOperand(const Engine::Value& v)
{
    // The operand refers to v's text, so v must live until the operand has been evaluated.
    Operand o;
    if (v.isString) {
        o.kind = Operand::Kind::Str;
        o.setStr(v.s);
    } else {
        o.kind = Operand::Kind::Int;
        o.intValue = v.i;
    }
    return o;
}

// Signed overflow is undefined in C++, so the sums are done unsigned and wrap: 2147483647 + 1
// gives -2147483648.
std::int32_t wrapAdd(std::int32_t a, std::int32_t b) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }
std::int32_t wrapSub(std::int32_t a, std::int32_t b) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b)); }
std::int32_t wrapMul(std::int32_t a, std::int32_t b) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b)); }

} // namespace

// Makes this engine a copy of source but keeps its own host. The source is not const because its
// variables are moved out during the copy and put back afterwards.
void Engine::assignFrom(Engine& source)
{
    std::vector<Variable>& mine = state_.vars;
    std::vector<Variable>& theirs = source.state_.vars;
    // A variable neither engine has written still has its starting value in both, so only those
    // marked in either one need copying. A mark on this side alone counts too: that variable must
    // go back to the source's value. If the sizes differ, the marks say nothing and all variables
    // are copied.
    if (mine.size() == theirs.size() && written_.size() == mine.size() && source.written_.size() == mine.size()) {
        for (std::size_t k = 0; k < mine.size(); ++k)
            if (written_[k] | source.written_[k])
                mine[k] = theirs[k];
    } else {
        mine = theirs;
    }
    // Everything else as a copy would have it; the variables of both are set
    // aside meanwhile so that the assignment does not copy them again.
    std::vector<Variable> kept = std::move(mine);
    std::vector<Variable> held = std::move(theirs);
    Host* host = host_;
    *this = source;
    // The assignment above also took over the source's host pointer; without this line the copy
    // would draw and wait on the other engine's host.
    host_ = host;
    source.state_.vars = std::move(held);
    state_.vars = std::move(kept);
}

// The host and the line table are kept as plain pointers and must outlive the engine; lines may be
// null, and then errors carry no page. The program is shared and stays alive by itself.
Engine::Engine(std::shared_ptr<const Program> program, Host& host, const ScriptLineTable* lines)
    : program_(std::move(program)), host_(&host), lines_(lines)
{
    state_.vars.resize(program_->varNames.size());
    written_.assign(state_.vars.size(), 0);
    state_.windows[0].exists = true;   // HSP makes window 0 before the script runs
    host_->createSurface(0, state_.windows[0].size, SurfaceKind::Window);
    pressKeyWait_ = statementAfterLabel(*program_, vocabulary::PressKeyLoopLabel);
    choiceWait_ = statementAfterLabel(*program_, vocabulary::ChoiceLabel);
    choiceNumberVar_ = program_->findVar(vocabulary::folded(vocabulary::ChoiceCountVariable));
}

void Engine::setConditionLog(ConditionLog* log)
{
    // The log has one slot per statement, as outcomes are noted by statement index. It is only
    // ever enlarged here, so outcomes it already holds are kept.
    conditionLog_ = log;
    if (log && log->outcome.size() < program_->stmts.size())
        log->outcome.resize(program_->stmts.size(), 0);
}

bool Engine::atKeyWait(int pc) const
{
    return pc == pressKeyWait_ || pc == choiceWait_;
}

// Error and Ended are final: once either flag is set, further calls return the same status and run
// nothing.
RunStatus Engine::run(std::int64_t maxSteps)
{
    if (failed_)
        return RunStatus::Error;
    if (ended_)
        return RunStatus::Ended;
    try {
        return runSteps(maxSteps);
    } catch (const EngineFailure& f) {
        raise(f.error);
        return RunStatus::Error;
    }
}

RunStatus Engine::runSteps(std::int64_t maxSteps)
{
    const auto& stmts = program_->stmts;
    {
        // Two limits apply: maxSteps for this call, and workLimit_ for work_, which is not reset
        // here and so adds up over calls.
        for (std::int64_t n = 0; n < maxSteps && work_ < workLimit_; ++n) {
            // A wait set by an earlier statement is served before the next one runs. On Yield
            // neither the target nor the program counter has changed, so the next call takes up
            // the same wait.
            if (state_.waitTarget >= 0) {
                if (!host_->waitUntil(state_.waitTarget))
                    return RunStatus::Yield;
                // The wait ends at the later of target and clock, and await counts from there.
                // With target 500 and clock 503 this stores 503, so a following "await 20" aims at
                // 523.
                state_.lastWaitEnd = std::max(state_.waitTarget, host_->clockMs());
                state_.waitTarget = -1;
            }
            int pc = state_.pc;
            if (pc < 0 || pc >= static_cast<int>(stmts.size())) {
                ended_ = true;   // running off the end of the script ends it
                endLine_ = program_->lineCount;
                return RunStatus::Ended;
            }
            // Pauses before the await runs, once per arrival: the flag lets the next call pass
            // this test and run the statement, and is then cleared, so coming round to the same
            // await pauses again.
            if (pauseAtKeyWaits_ && !resumingWait_ && atKeyWait(pc)) {
                resumingWait_ = true;
                keyWait_ = KeyWait{};
                keyWait_.choice = pc == choiceWait_;
                if (keyWait_.choice && choiceNumberVar_ >= 0) {
                    const Variable& v = state_.vars[choiceNumberVar_];
                    keyWait_.number = v.isString ? parseHspInt(readString(v, 0)) : v.ints[0];
                }
                // The call stack holds return positions, so the calling GoSub is the statement
                // just before: a return to 42 means the call was at 41.
                if (!state_.calls.empty() && state_.calls.back() > 0)
                    keyWait_.scriptLine = program_->lineOf(state_.calls.back() - 1);
                return RunStatus::KeyWait;
            }
            resumingWait_ = false;
            // Set before execute() so that a jump can overwrite it. state_.pc itself stays on the
            // running statement until that has finished, because fail() and currentLine() take
            // their line from it.
            next_ = pc + 1;
            ++steps_;
            ++work_;
            execute(stmts[pc]);
            state_.pc = next_;
            if (ended_)
                return RunStatus::Ended;
        }
        // A wait set by the last statement of the budget gets one try here; if it is not over, it
        // stays pending for the next call.
        if (state_.waitTarget >= 0 && host_->waitUntil(state_.waitTarget)) {
            state_.lastWaitEnd = std::max(state_.waitTarget, host_->clockMs());
            state_.waitTarget = -1;
        }
    }
    return RunStatus::Budget;
}

ScriptLineOrigin Engine::place(int scriptLine) const
{
    ScriptLineOrigin o = origin(scriptLine);
    for (auto it = state_.calls.rbegin(); o.page == 0 && it != state_.calls.rend(); ++it)
        if (*it > 0)
            o = origin(program_->lineOf(*it - 1));
    if (o.page == 0 && lines_)
        o = ScriptLineOrigin{state_.page, 0};
    return o;
}

void Engine::raise(const PlayError& e)
{
    error_ = e;
    // The call stack is still as the failing statement left it, which place() needs.
    ScriptLineOrigin o = place(e.scriptLine);
    error_.page = o.page;
    error_.pageLine = o.line;
    failed_ = true;
}

// Always throws, so callers need no return after it and the code behind it can rely on the check
// having passed.
void Engine::fail(int hspCode, std::u16string message, std::string subject)
{
    int line = program_->lineOf(state_.pc);
    throw EngineFailure{PlayError{hspCode, std::move(message), std::move(subject), line}};
}

int Engine::currentLine() const
{
    return program_->lineOf(state_.pc);
}

ScriptLineOrigin Engine::origin(int scriptLine) const
{
    // Script lines count from 1 and the table from 0; a line outside the table gives an empty
    // origin, whose page counts as none.
    if (!lines_ || scriptLine < 1 || scriptLine > static_cast<int>(lines_->size()))
        return {};
    return (*lines_)[scriptLine - 1];
}

void Engine::execute(const Stmt& s)
{
    switch (s.kind) {
    case StmtKind::Nop:
        return;
    case StmtKind::Label:
        return enterLabel(s);
    case StmtKind::If: {
        bool taken = evalInt(*s.expr()) != 0;
        // Noted before the jump is chosen, under the index of the If itself.
        if (conditionLog_)
            conditionLog_->note(state_.pc, taken);
        if (!taken)
            next_ = s.target;
        return;
    }
    case StmtKind::Else:
        next_ = s.target;
        return;
    case StmtKind::Command:
        return commandTable()[s.command].run(*this, s);
    case StmtKind::Invalid: {
        // A problem found while compiling is raised only when its statement is reached, so a
        // script with a bad line runs normally until then.
        const PlayError& p = program_->problems[s.errorIndex];
        throw EngineFailure{p};
    }
    case StmtKind::Assign:
        break;
    }
    Variable& v = writableVar(s.var);
    // The element must already exist: assigning never lengthens an array.
    std::size_t element = s.index() ? checkedElement(v, s.var, evalInt(*s.index())) : 0;
    if (s.op == AssignOp::Set)
        return assign(s.var, element, eval(*s.expr()));
    Value current = v.isString ? Value{true, 0, readString(v, element)} : Value{false, v.ints[element], {}};
    if (s.op == AssignOp::Inc || s.op == AssignOp::Dec) {
        if (current.isString)
            fail(6, u"文字列の変数に ++ や -- は使えません", program_->varNames[s.var]);
        current.i = s.op == AssignOp::Inc ? wrapAdd(current.i, 1) : wrapSub(current.i, 1);
        return assign(s.var, element, current);
    }
    // Indexed by the numeric value of the operator, so the order must follow the AssignOp enum.
    // Set, Inc and Dec have returned before this point.
    static constexpr BinOp kOps[] = {BinOp::Add, BinOp::Add, BinOp::Sub, BinOp::Mul, BinOp::Div, BinOp::Mod};
    Value rhs = eval(*s.expr());
    Expr e;   // current op rhs, through the same rules as an expression
    // Both operands refer to the text of current and rhs, which therefore stay alive until eval()
    // is done. With "a" in s, s+=5 gives "a5"; with 7 in n, n/=2 gives 3.
    e.first = constantOperand(current);
    OperandStep step;
    step.op = kOps[static_cast<int>(s.op)];
    step.last = true;
    step.operand = constantOperand(rhs);
    e.rest = OperandList(&step);
    assign(s.var, element, eval(e));
}

void Engine::enterLabel(const Stmt& s)
{
    int page = program_->labelPage[s.label];
    // Page 0 marks a label that starts no page.
    if (page == 0)
        return;
    // The first arrival at page 1 is diverted to the chosen start page. With startPage_ 5, page 1
    // is neither counted nor reported; next_ points at the label statement of page 5, which then
    // comes through here itself and is counted.
    if (page == 1 && startPage_ != 1 && !state_.startRedirected) {
        state_.startRedirected = true;
        int label = program_->findLabel(pageLabel(startPage_));
        if (label < 0 || program_->labelStmt[label] < 0)
            fail(8, u"開始するページのラベルがありません", "*Page" + std::to_string(startPage_));
        next_ = program_->labelStmt[label];
        return;
    }
    // Set on any page entry, so a later return to page 1 is not diverted.
    state_.startRedirected = true;
    state_.page = page;
    ++state_.pagesEntered;
    if (listener_)
        listener_->pageEntered(page);
}

// --- Expressions: one level, from the left, in the type of the left operand.

Engine::Value Engine::operandValue(const Operand& o)
{
    Value v;
    switch (o.kind) {
    case Operand::Kind::Int:
        v.i = o.intValue;
        break;
    case Operand::Kind::Str:
        v.isString = true;
        v.s = o.strValue();
        break;
    case Operand::Kind::Paren:
        v = eval(*o.inner);
        break;
    case Operand::Kind::Sys:
        switch (o.sys) {
        // Outside any Repeat the counter reads as 0; inside nested ones it is the innermost
        // loop's.
        case SysVar::Cnt: v.i = state_.loops.empty() ? 0 : state_.loops.back().counter; break;
        case SysVar::Stat: v.i = state_.stat; break;
        case SysVar::StrSize: v.i = state_.strsize; break;
        case SysVar::CsrX: v.i = window().cx; break;
        case SysVar::CsrY: v.i = window().cy; break;
        case SysVar::DispX: v.i = host_->displaySize().width; break;
        case SysVar::DispY: v.i = host_->displaySize().height; break;
        }
        break;
    case Operand::Kind::Label:
    case Operand::Kind::Omitted:
        break;   // whole parameters, never evaluated
    case Operand::Kind::Var: {
        const Variable& var = state_.vars[o.var];
        std::size_t element = o.index ? checkedElement(var, o.var, evalInt(*o.index)) : 0;
        if (var.isString) {
            v.isString = true;
            v.s = readString(var, element);
        } else {
            v.i = var.ints[element];
        }
        break;
    }
    }
    // The sign applies to the finished value, so it also works on brackets, variables and system
    // variables. Negating -2147483648 wraps to itself.
    if (o.negate) {
        if (v.isString)
            fail(6, u"文字列に「-」は付けられません", v.s);
        v.i = wrapSub(0, v.i);
    }
    return v;
}

// There is no precedence: 1+2*3 gives 9. The type of the value so far decides each step, so
// "a"+1+2 gives "a12" while 1+"2" gives 3. A comparison yields the integer 1 or 0, and the steps
// after it go on as integer ones.
Engine::Value Engine::eval(const Expr& e)
{
    Value acc = operandValue(e.first);
    for (const OperandStep& step : e.rest) {
        const BinOp op = step.op;
        Value rhs = operandValue(step.operand);
        // Each case here continues with the next step of the loop or throws, so the integer code
        // below never sees a string on the left.
        if (acc.isString) {
            std::string r = rhs.isString ? rhs.s : std::to_string(rhs.i);
            switch (op) {
            case BinOp::Add:
                // Checked before appending, so the oversized string is never built.
                if (acc.s.size() + r.size() > kMaxStringBytes)
                    fail(20, u"文字列が長すぎます");
                acc.s += r;
                continue;
            case BinOp::Eq: acc = Value{false, acc.s == r ? 1 : 0, {}}; continue;
            case BinOp::Ne: acc = Value{false, acc.s != r ? 1 : 0, {}}; continue;
            default: fail(6, u"文字列にはこの演算子を使えません", acc.s);
            }
        }
        std::int32_t a = acc.i;
        std::int32_t b = rhs.isString ? parseHspInt(rhs.s) : rhs.i;
        switch (op) {
        case BinOp::Add: a = wrapAdd(a, b); break;
        case BinOp::Sub: a = wrapSub(a, b); break;
        case BinOp::Mul: a = wrapMul(a, b); break;
        case BinOp::Div:
        case BinOp::Mod:
            if (b == 0)
                fail(19, u"0 で割り算をしました");
            if (b == -1)   // INT_MIN / -1 wraps instead of trapping
                a = op == BinOp::Div ? wrapSub(0, a) : 0;
            else
                a = op == BinOp::Div ? a / b : a % b;
            break;
        case BinOp::And: a &= b; break;
        case BinOp::Or: a |= b; break;
        case BinOp::Xor: a ^= b; break;
        case BinOp::Eq: a = a == b; break;
        case BinOp::Ne: a = a != b; break;
        case BinOp::Lt: a = a < b; break;
        case BinOp::Gt: a = a > b; break;
        case BinOp::Le: a = a <= b; break;
        case BinOp::Ge: a = a >= b; break;
        // Only the low five bits of the count are used: a shift by 33 shifts by 1. Shifting left
        // goes through unsigned, while the right shift below keeps the sign, so -8 >> 1 gives -4.
        case BinOp::Shl: a = static_cast<std::int32_t>(static_cast<std::uint32_t>(a) << (b & 31)); break;
        case BinOp::Shr: a >>= (b & 31); break;
        }
        acc.i = a;
    }
    return acc;
}

std::int32_t Engine::evalInt(const Expr& e)
{
    Value v = eval(e);
    return v.isString ? parseHspInt(v.s) : v.i;
}

std::string Engine::evalString(const Expr& e)
{
    Value v = eval(e);
    return v.isString ? v.s : std::to_string(v.i);
}

std::int32_t Engine::evalInt(const Operand& o)
{
    // Shortcut for plain constants, which needs no Value. A negated operand takes the long way,
    // where the sign is applied.
    if (o.kind == Operand::Kind::Int && !o.negate)
        return o.intValue;
    Value v = operandValue(o);
    return v.isString ? parseHspInt(v.s) : v.i;
}

std::string Engine::evalString(const Operand& o)
{
    // A negated string must not take this shortcut: operandValue() is what reports it as an error.
    if (o.kind == Operand::Kind::Str && !o.negate)
        return std::string(o.strValue());
    Value v = operandValue(o);
    return v.isString ? v.s : std::to_string(v.i);
}

std::int32_t Engine::intParam(const Stmt& s, std::size_t n, std::int32_t fallback)
{
    return hasParam(s, n) ? evalInt(s.params()[n].value) : fallback;
}

std::string Engine::stringParam(const Stmt& s, std::size_t n, const std::string& fallback)
{
    return hasParam(s, n) ? evalString(s.params()[n].value) : fallback;
}

// --- Variables.

std::size_t Engine::checkedElement(const Variable& v, int var, std::int32_t index)
{
    // The sign is tested first, as a negative index would become a huge number in the cast. An
    // array of 16 accepts 0 to 15.
    if (index < 0 || static_cast<std::size_t>(index) >= v.size())
        fail(7, u"配列の要素の番号が範囲外です", program_->varNames[var] + "." + std::to_string(index));
    return static_cast<std::size_t>(index);
}

// Gives the variable and sets element to the checked index, 0 if none is written. Parameter n must
// be present and be a variable, which is not tested here; the command table marks such parameters
// in varParams.
Variable& Engine::varParam(const Stmt& s, std::size_t n, std::size_t& element)
{
    const Operand& o = s.params()[n].value;
    Variable& v = writableVar(o.var);
    element = o.index ? checkedElement(v, o.var, evalInt(*o.index)) : 0;
    return v;
}

std::string Engine::readString(const Variable& v, std::size_t element) const
{
    const std::string& buf = v.strings[element];
    // The text ends at the first NUL. A buffer filled to its last byte, as StrMid can leave it,
    // has none; find() then gives npos and the minimum takes the whole buffer.
    return buf.substr(0, std::min(buf.find('\0'), buf.size()));
}

void Engine::assign(int var, std::size_t element, Value value)
{
    Variable& v = writableVar(var);
    if (value.isString != v.isString) {
        // The type follows the last value given to element 0; another type
        // on a later element is an error (as in HSP3; 2.x is not known).
        if (element != 0)
            fail(6, u"配列の要素に変数と違う型の値を代入しました", program_->varNames[var]);
        // A change of type discards every element but keeps their number, with at least 16 for
        // integers: giving 5 to a string of one element leaves 16 integers, 5 followed by zeros.
        std::size_t count = v.size();
        v.isString = value.isString;
        if (v.isString) {
            v.ints.clear();
            v.strings.assign(count, std::string());
        } else {
            v.strings.clear();
            v.ints.assign(std::max<std::size_t>(count, 16), 0);
        }
    }
    if (v.isString)
        writeString(var, element, value.s);
    else
        v.ints[element] = value.i;
}

// The bytes must not lie in the buffer being written, since growing it can move the storage.
void Engine::writeString(int var, std::size_t element, std::string_view bytes)
{
    // A string element keeps its buffer (its allocated size) when the value
    // fits; the bytes after the terminating NUL stay as they were, as HSP's
    // fixed buffers do. A longer value grows the buffer (HSP 2.x's own
    // behaviour on overflow is not known).
    std::string& buf = writableVar(var).strings[element];
    if (bytes.size() > kMaxStringBytes)
        fail(20, u"文字列が長すぎます");
    // One byte more than the text is needed for the NUL: 3 bytes into an empty buffer make it 64
    // long, 100 bytes make it 101.
    if (buf.size() < bytes.size() + 1)
        buf.resize(std::max<std::size_t>(64, bytes.size() + 1), '\0');
    std::copy(bytes.begin(), bytes.end(), buf.begin());
    buf[bytes.size()] = '\0';
}

// Lookup by name from C++ code. An unknown name, a string variable or an index out of range gives
// no value rather than a script error.
std::optional<std::int32_t> Engine::intVariable(std::string_view name, int index) const
{
    int var = program_->findVar(foldName(name));
    if (var < 0)
        return std::nullopt;
    const Variable& v = state_.vars[var];
    if (v.isString || index < 0 || static_cast<std::size_t>(index) >= v.ints.size())
        return std::nullopt;
    return v.ints[index];
}

bool Engine::setIntVariable(std::string_view name, int index, std::int32_t value)
{
    int var = program_->findVar(foldName(name));
    if (var < 0)
        return false;
    Variable& v = writableVar(var);
    // Unlike assign(), this never changes the variable's type; a string variable is refused.
    if (v.isString || index < 0 || static_cast<std::size_t>(index) >= v.ints.size())
        return false;
    v.ints[index] = value;
    return true;
}

// --- Control flow.

void Engine::jumpLabel(int label)
{
    int stmt = program_->labelStmt[label];
    // A label can be used without being defined; that becomes an error only when the jump is run.
    if (stmt < 0)
        fail(8, u"ラベルがありません", program_->labelShown[label]);
    next_ = stmt;
}

void Engine::gosubLabel(int label)
{
    if (state_.calls.size() >= kMaxCallDepth)
        fail(9, u"サブルーチンの入れ子が深すぎます");
    // Saved first because jumpLabel() overwrites next_. The push comes last, so a missing label
    // throws with the call stack unchanged.
    int back = next_;
    jumpLabel(label);
    state_.calls.push_back(back);
}

void Engine::returnFromSub()
{
    if (state_.calls.empty())
        fail(10, u"GoSub で呼ばれていないのに Return しました");
    next_ = state_.calls.back();
    state_.calls.pop_back();
}

void Engine::startRepeat(const Stmt& s)
{
    // Without a count, or with any negative one, the loop is endless.
    std::int32_t count = intParam(s, 0, -1);
    std::int32_t start = intParam(s, 1, 0);
    if (s.target < 0)
        fail(11, u"Repeat に対応する Loop がありません");
    // Handled here because loopBack() tests only after a pass, so an opened loop runs its body at
    // least once.
    if (count == 0) {
        next_ = s.target;
        return;
    }
    if (state_.loops.size() >= 32)
        fail(9, u"Repeat の入れ子が深すぎます");
    // next_ is the first statement of the body. Start 5 and count 3 give an end of 8, so the
    // counter runs through 5, 6 and 7. The sum is taken in 64 bits, as it may not fit in 32.
    state_.loops.push_back(LoopRecord{next_, start, static_cast<std::int32_t>(start + static_cast<std::int64_t>(count)), count < 0});
}

void Engine::loopBack()
{
    if (state_.loops.empty())
        fail(11, u"Repeat なしで Loop が実行されました");
    LoopRecord& r = state_.loops.back();
    // Counts first, then compares. When the loop is finished next_ is left alone, so the script
    // goes on after the Loop.
    r.counter = wrapAdd(r.counter, 1);
    if (r.endless || r.counter < r.end)
        next_ = r.body;
    else
        state_.loops.pop_back();
}

// Only records the target; runSteps() does the waiting once this statement is complete. A negative
// target means no wait.
void Engine::waitUntil(std::int64_t target)
{
    state_.waitTarget = target;
}

WindowState* Engine::windowById(int id)
{
    // The range test must come first, as it guards the array access.
    if (id < 0 || id >= kWindowCount || !state_.windows[id].exists)
        return nullptr;
    return &state_.windows[id];
}

// Puts everything about the window back to its defaults, including buttons, font, colour and
// drawing position. The id must be in range; it is not tested here.
void Engine::resetWindow(int id, Size size, SurfaceKind kind)
{
    WindowState& w = state_.windows[id];
    w = WindowState{};
    w.exists = true;
    w.kind = kind;
    w.size = size;
}

} // namespace velmora::player
