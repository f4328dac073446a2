#pragma once
// A compiled script: every statement of every line in one flat list, with the
// jumps that single-line If/Else, Repeat/Loop and labels need resolved.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "player/play_error.h"

namespace velmora::player {

enum class SysVar { Cnt, Stat, StrSize, CsrX, CsrY, DispX, DispY };

enum class BinOp {
    Add, Sub, Mul, Div, Mod, And, Or, Xor, Eq, Ne, Lt, Gt, Le, Ge, Shl, Shr
};

struct Expr;

// One operand of an expression; HSP 2.x has no functions.
struct Operand {
    enum class Kind { Int, Str, Var, Sys, Paren } kind = Kind::Int;
    bool negate = false;
    std::int32_t intValue = 0;
    std::string strValue;            // CP932 bytes of a literal
    int var = -1;                    // variable slot
    SysVar sys = SysVar::Cnt;
    std::shared_ptr<Expr> index;     // Var with ".index"
    std::shared_ptr<Expr> inner;     // Paren
};

// operand { op operand }: one precedence level, evaluated from the left.
struct Expr {
    Operand first;
    std::vector<std::pair<BinOp, Operand>> rest;
    bool isPlainVariable() const { return rest.empty() && first.kind == Operand::Kind::Var && !first.negate; }
};

// Parameters of a command; an omitted parameter is an empty optional.
struct Param {
    bool present = false;
    Expr expr;
    int label = -1;       // a "*label" parameter: index into Program::labelNames
};

enum class StmtKind {
    Nop,        // empty statement
    Label,      // label definition (label = index)
    Assign,     // var[.index] op= expr
    If,         // jump to target when false
    Else,       // reached in the true branch: jump to target (end of line)
    Command,    // command with parameters
    Invalid,    // a statement that could not be compiled: raises error when run
};

enum class AssignOp { Set, Add, Sub, Mul, Div, Mod, Inc, Dec };

struct Stmt {
    StmtKind kind = StmtKind::Nop;
    int line = 0;                 // script line from 1
    int target = -1;              // If/Else jump target; Repeat: the statement after its Loop
    int label = -1;               // Label
    int command = -1;             // index into the command table
    int var = -1;                 // Assign
    std::shared_ptr<Expr> index;  // Assign to an element
    AssignOp op = AssignOp::Set;
    Expr expr;                    // Assign value, If condition
    std::vector<Param> params;    // Command
    int errorIndex = -1;          // Invalid: index into Program::problems
};

struct Program {
    std::vector<Stmt> stmts;
    std::vector<int> lineStart;                 // lineStart[l] = first statement of script line l (from 1); size lines+2
    std::vector<std::string> varNames;          // CP932, as first written
    std::vector<int> varLastLine;               // the last script line that names each variable
    std::vector<std::string> labelNames;        // lower-case, without '*'
    std::vector<std::string> labelShown;        // as first written, with '*'
    std::vector<int> labelStmt;                 // statement of each label, -1 when undefined
    std::vector<int> labelPage;                 // N for "*PageN", 0 otherwise
    std::unordered_map<std::string, int> varIndex;   // lower-case name -> slot
    std::vector<PlayError> problems;            // compile errors (HSP would refuse to start)
    int lineCount = 0;

    int findLabel(const std::string& lowerName) const;   // -1 when unknown
    int findVar(const std::string& lowerName) const;     // -1 when unknown
};

// Compiles script bytes (CP932, CR LF or LF). Never fails: statements that do
// not compile become Invalid and are listed in problems.
std::shared_ptr<const Program> compileScript(const std::string& bytes);

} // namespace velmora::player
