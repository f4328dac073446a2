#pragma once
// A compiled script: every statement of every line in one flat list, with the
// jumps that single-line If/Else, Repeat/Loop and labels need resolved.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "player/play_error.h"

namespace velmora::player {

enum class SysVar : std::uint8_t { Cnt, Stat, StrSize, CsrX, CsrY, DispX, DispY };

enum class BinOp : std::uint8_t {
    Add, Sub, Mul, Div, Mod, And, Or, Xor, Eq, Ne, Lt, Gt, Le, Ge, Shl, Shr
};

struct Expr;

// One operand of an expression; HSP 2.x has no functions. Sub-expressions
// live in their Program, as do the bytes of a literal. Of index, inner and
// the literal's bytes only the one of the operand's kind is set and read.
struct Operand {
    enum class Kind : std::uint8_t { Int, Str, Var, Sys, Paren } kind = Kind::Int;
    bool negate = false;
    SysVar sys = SysVar::Cnt;
    std::int32_t intValue = 0;
    int var = -1;                          // variable slot
    std::uint32_t strSize = 0;             // Str: bytes of the literal
    union {
        const Expr* index = nullptr;       // Var with ".index"
        const Expr* inner;                 // Paren
        const char* strData;               // Str: CP932 bytes of the literal
    };

    // Str: the literal's bytes.
    std::string_view strValue() const { return {strSize ? strData : "", strSize}; }
    void setStr(std::string_view bytes)
    {
        strData = bytes.data();
        strSize = static_cast<std::uint32_t>(bytes.size());
    }
};

// One "op operand" step; last marks the final step of its expression.
struct OperandStep {
    BinOp op = BinOp::Add;
    bool last = false;
    Operand operand;
};

// The "op operand" steps of an expression, kept together in their Program:
// a pointer to the first, the last one marked, so that an expression without
// steps costs a null pointer.
class OperandList {
public:
    OperandList() = default;
    // first[0..count) with first[count - 1].last set; count > 0.
    explicit OperandList(const OperandStep* first) : first_(first) {}
    bool empty() const { return first_ == nullptr; }
    std::size_t size() const { return static_cast<std::size_t>(end() - begin()); }
    const OperandStep& operator[](std::size_t n) const { return first_[n]; }
    const OperandStep* begin() const { return first_; }
    const OperandStep* end() const
    {
        if (!first_)
            return nullptr;
        const OperandStep* at = first_;
        while (!at->last)
            ++at;
        return at + 1;
    }

private:
    const OperandStep* first_ = nullptr;
};

// operand { op operand }: one precedence level, evaluated from the left.
struct Expr {
    Operand first;
    OperandList rest;
    bool isPlainVariable() const { return rest.empty() && first.kind == Operand::Kind::Var && !first.negate; }
};

inline const Expr NoExpr{};

// Parameters of a command; an omitted parameter is an empty optional.
struct Param {
    bool present = false;
    int label = -1;       // a "*label" parameter: index into Program::labelNames
    Expr expr;
};

// The parameters of one statement, kept together in their Program.
class ParamList {
public:
    ParamList() = default;
    ParamList(const Param* first, std::size_t count) : first_(first), count_(static_cast<std::uint32_t>(count)) {}
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const Param& operator[](std::size_t n) const { return first_[n]; }
    const Param* begin() const { return first_; }
    const Param* end() const { return first_ + count_; }

private:
    const Param* first_ = nullptr;
    std::uint32_t count_ = 0;
};

enum class StmtKind : std::uint8_t {
    Nop,        // empty statement
    Label,      // label definition (label = index)
    Assign,     // var[.index] op= expr
    If,         // jump to target when false
    Else,       // reached in the true branch: jump to target (end of line)
    Command,    // command with parameters
    Invalid,    // a statement that could not be compiled: raises error when run
};

enum class AssignOp : std::uint8_t { Set, Add, Sub, Mul, Div, Mod, Inc, Dec };

// Of label, command, var and errorIndex only the one of the statement's kind
// is set and read, as of expr and paramFirst: they share their place, as the
// statements are many.
struct Stmt {
    StmtKind kind = StmtKind::Nop;
    AssignOp op = AssignOp::Set;
    std::uint16_t paramCount = 0; // Command: parameters at paramFirst (at most a command's maximum)
    int line = 0;                 // script line from 1
    int target = -1;              // If/Else jump target; Repeat: the statement after its Loop
    union {
        int label = -1;           // Label
        int command;              // Command: index into the command table
        int var;                  // Assign
        int errorIndex;           // Invalid: index into Program::problems
    };
    const Expr* index = nullptr;  // Assign to an element
    union {
        const Expr* expr = &NoExpr;   // Assign value, If condition
        const Param* paramFirst;      // Command
    };

    // Command: its parameters; none for the other kinds.
    ParamList params() const { return paramCount ? ParamList(paramFirst, paramCount) : ParamList(); }
    void setParams(ParamList list)
    {
        paramCount = static_cast<std::uint16_t>(list.size());
        if (paramCount)
            paramFirst = list.begin();
    }
};

// Holds the bytes of string literals for the views in Operand: one block
// after another, so a view stays valid for as long as the store lives. The
// same bytes are kept once (scripts repeat their literals a lot).
class StringStore {
public:
    StringStore() = default;
    StringStore(const StringStore&) = delete;
    StringStore& operator=(const StringStore&) = delete;
    std::string_view keep(std::string_view bytes);
    // Bytes held, each distinct literal once.
    std::size_t bytesKept() const { return kept_; }
    // Forgets which literals are held (the views stay valid): later ones are
    // no longer matched against them.
    void releaseIndex() { std::unordered_set<std::string_view>().swap(known_); }

private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::unordered_set<std::string_view> known_;
    std::size_t used_ = 0, capacity_ = 0, kept_ = 0;
};

// Objects that statements point to, in blocks that never move: take(n)
// gives n adjacent objects that live as long as the pool.
template <class T>
class StablePool {
public:
    StablePool() = default;
    StablePool(const StablePool&) = delete;
    StablePool& operator=(const StablePool&) = delete;

    T* take(std::size_t n)
    {
        constexpr std::size_t BlockSize = 1024;
        if (n > capacity_ - used_) {
            capacity_ = std::max(BlockSize, n);
            blocks_.push_back(std::make_unique<T[]>(capacity_));
            used_ = 0;
        }
        T* at = blocks_.back().get() + used_;
        used_ += n;
        return at;
    }

private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::size_t used_ = 0, capacity_ = 0;
};

struct Program {
    // First, so that they outlive the statements that point into them.
    StringStore strings;
    StablePool<Expr> exprs;
    StablePool<Param> params;
    StablePool<OperandStep> steps;
    std::vector<Stmt> stmts;
    std::vector<int> lineStart;                 // lineStart[l] = first statement of script line l (from 1); size lines+2
    std::vector<std::string> varNames;          // CP932, as first written
    std::vector<int> varLastLine;               // the last script line that names each variable
    std::vector<std::string> labelNames;        // lower-case, without '*'
    std::vector<std::string> labelShown;        // as first written, with '*'
    std::vector<int> labelStmt;                 // statement of each label, -1 when undefined
    std::vector<int> labelPage;                 // N for "*PageN", 0 otherwise
    std::unordered_map<std::string, int> varIndex;   // lower-case name -> slot
    std::unordered_map<std::string, int> labelIndex; // lower-case name -> index into labelNames
    std::vector<PlayError> problems;            // compile errors (HSP would refuse to start)
    int lineCount = 0;

    int findLabel(const std::string& lowerName) const;   // -1 when unknown
    int findVar(const std::string& lowerName) const;     // -1 when unknown
};

// Compiles script bytes (CP932, CR LF or LF). Never fails: statements that do
// not compile become Invalid and are listed in problems.
std::shared_ptr<const Program> compileScript(const std::string& bytes);

} // namespace velmora::player
