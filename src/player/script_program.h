#pragma once
// A compiled script: every statement of every line in one flat list, with the
// jumps that single-line If/Else, Repeat/Loop and labels need resolved.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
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
// live in their Program, as do the bytes of a literal. Of intValue, var and
// strSize, as of index, inner and strData, only the one of the operand's kind
// is set and read: they share their place, so that an operand is 16 bytes.
// Label and Omitted stand only for a whole parameter (see Param).
struct Operand {
    enum class Kind : std::uint8_t { Int, Str, Var, Sys, Paren, Label, Omitted } kind = Kind::Int;
    bool negate = false;
    SysVar sys = SysVar::Cnt;
    std::uint8_t spare = 0;                // no padding: equal operands are equal bytes
    union {
        std::int32_t intValue = 0;         // Int; Label: index into Program::labelNames
        int var;                           // Var: variable slot
        std::uint32_t strSize;             // Str: bytes of the literal
    };
    union {
        const Expr* index = nullptr;       // Var with ".index"
        const Expr* inner;                 // Paren
        const char* strData;               // Str: CP932 bytes of the literal
    };

    // Str: the literal's bytes.
    std::string_view strValue() const { return {kind == Kind::Str && strSize ? strData : "", kind == Kind::Str ? strSize : 0}; }
    void setStr(std::string_view bytes)
    {
        strData = bytes.data();
        strSize = static_cast<std::uint32_t>(bytes.size());
    }
};

// One "op operand" step; last marks the final step of its expression.
struct OperandStep {
    Operand operand;
    BinOp op = BinOp::Add;
    bool last = false;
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

// A parameter of a command in one operand: Omitted, a "*label" (Label), or
// its expression, a lone operand as it stands and a longer one as a Paren
// around it (which has the same value).
struct Param {
    Operand value;

    Param() { value.kind = Operand::Kind::Omitted; }

    bool present() const { return value.kind != Operand::Kind::Omitted; }
    int label() const { return value.kind == Operand::Kind::Label ? value.intValue : -1; }
    bool isPlainVariable() const { return value.kind == Operand::Kind::Var && !value.negate; }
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

// One statement in 24 bytes, as the statements are many. Of target, label, var
// and errorIndex only the one of the statement's kind is set and read, as of
// the parts that follow: a command's only parameter is kept in the statement
// itself, more are kept in their Program. Its script line is Program::lineOf.
struct Stmt {
    StmtKind kind = StmtKind::Nop;
    AssignOp op = AssignOp::Set;  // Assign
    std::uint8_t paramCount = 0;  // Command (at most a command's maximum)
    std::uint8_t command = 0;     // Command: index into the command table
    union {
        int target = -1;          // If/Else jump target; Repeat: the statement after its Loop
        int label;                // Label
        int var;                  // Assign
        int errorIndex;           // Invalid: index into Program::problems
    };

    // Assign: the element, or nullptr.
    const Expr* index() const { return parts_.exprs.index; }
    void setIndex(const Expr* e) { parts_.exprs.index = e; }
    // Assign value, If condition.
    const Expr* expr() const { return parts_.exprs.value; }
    void setExpr(const Expr* e) { parts_.exprs.value = e; }
    // Command: its parameters; none for the other kinds.
    ParamList params() const
    {
        if (paramCount == 0)
            return {};
        return paramCount == 1 ? ParamList(&parts_.param, 1) : ParamList(parts_.paramFirst, paramCount);
    }
    // first[0..count); with more than one they must live as long as the statement.
    void setParams(const Param* first, std::size_t count)
    {
        paramCount = static_cast<std::uint8_t>(count);
        if (count == 1)
            parts_.param = *first;
        else if (count > 1)
            parts_.paramFirst = first;
    }

private:
    struct Exprs {
        const Expr* index;
        const Expr* value;
    };
    union Parts {
        Parts() : exprs{nullptr, &NoExpr} {}
        Exprs exprs;
        Param param;
        const Param* paramFirst;
    } parts_;
};

static_assert(std::has_unique_object_representations_v<Operand> && std::has_unique_object_representations_v<Param>,
              "operands and parameters are compared by their bytes");
static_assert(sizeof(void*) != 8 ||
                  (sizeof(Operand) == 16 && sizeof(Param) == 16 && sizeof(Expr) == 24 && sizeof(Stmt) == 24),
              "the parts of a program keep their sizes (a page of script is some 45 statements)");

// The statements of a program, in blocks that never move: the list grows
// without copying what it holds (a vector that doubled would hold the old
// and the new statements at once), and a statement stays where it is.
class StatementList {
public:
    static constexpr std::size_t BlockShift = 12;
    static constexpr std::size_t BlockSize = std::size_t{1} << BlockShift;

    StatementList() = default;
    StatementList(const StatementList&) = delete;
    StatementList& operator=(const StatementList&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Stmt& operator[](std::size_t n) const { return blocks_[n >> BlockShift][n & (BlockSize - 1)]; }
    Stmt& operator[](std::size_t n) { return blocks_[n >> BlockShift][n & (BlockSize - 1)]; }
    Stmt& back() { return (*this)[size_ - 1]; }
    const Stmt& back() const { return (*this)[size_ - 1]; }
    void push_back(const Stmt& s)
    {
        if ((size_ & (BlockSize - 1)) == 0)
            blocks_.push_back(std::make_unique_for_overwrite<Stmt[]>(BlockSize));
        (*this)[size_++] = s;
    }
    std::size_t bytesHeld() const { return blocks_.size() * BlockSize * sizeof(Stmt) + blocks_.capacity() * sizeof(blocks_[0]); }

    class const_iterator {
    public:
        const_iterator(const StatementList* list, std::size_t n) : list_(list), n_(n) {}
        const Stmt& operator*() const { return (*list_)[n_]; }
        const Stmt* operator->() const { return &(*list_)[n_]; }
        const_iterator& operator++()
        {
            ++n_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return n_ == other.n_; }
        bool operator!=(const const_iterator& other) const { return n_ != other.n_; }

    private:
        const StatementList* list_;
        std::size_t n_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

private:
    std::vector<std::unique_ptr<Stmt[]>> blocks_;
    std::size_t size_ = 0;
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
    // Bytes of the blocks and of the index of literals.
    std::size_t bytesHeld() const;
    // Forgets which literals are held (the views stay valid): later ones are
    // no longer matched against them.
    void releaseIndex()
    {
        std::vector<Slot>().swap(slots_);
        indexed_ = 0;
    }

private:
    // A literal by 32 bits of its hash and where it stands: block << 16 |
    // offset in the block (its size stands in the four bytes before it).
    // Eight bytes, where a node of a standard hash set takes forty, and the
    // literal itself is read only when its hash matches.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t at = Empty;
    };
    static constexpr std::uint32_t Empty = 0xFFFFFFFF;
    const char* bytesAt(std::uint32_t at) const { return blocks_[at >> 16].get() + (at & 0xFFFF); }
    void grow();

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<Slot> slots_;   // open addressing, at most three quarters full
    std::size_t indexed_ = 0;
    std::size_t used_ = 0, capacity_ = 0, kept_ = 0, blockBytes_ = 0;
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
            held_ += capacity_ * sizeof(T);
        }
        T* at = blocks_.back().get() + used_;
        used_ += n;
        return at;
    }

    // Bytes of the blocks taken so far.
    std::size_t bytesHeld() const { return held_ + blocks_.capacity() * sizeof(blocks_[0]); }

private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::size_t used_ = 0, capacity_ = 0, held_ = 0;
};

// Names to numbers, looked up by a view of the name.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};
using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

struct Program {
    // First, so that they outlive the statements that point into them.
    StringStore strings;
    StablePool<Expr> exprs;
    StablePool<Param> params;
    StablePool<OperandStep> steps;
    StatementList stmts;
    std::vector<int> lineStart;                 // lineStart[l] = first statement of script line l (from 1); size lines+2
    std::vector<std::string> varNames;          // CP932, as first written
    std::vector<int> varLastLine;               // the last script line that names each variable
    std::vector<std::string> labelNames;        // lower-case, without '*'
    std::vector<std::string> labelShown;        // as first written, with '*'
    std::vector<int> labelStmt;                 // statement of each label, -1 when undefined
    std::vector<int> labelPage;                 // N for "*PageN", 0 otherwise
    NameIndex varIndex;                         // lower-case name -> slot
    NameIndex labelIndex;                       // lower-case name -> index into labelNames
    std::vector<PlayError> problems;            // compile errors (HSP would refuse to start)
    int lineCount = 0;

    // About the bytes the program holds on the heap: its statements, their
    // parts, literals, names and indexes.
    std::size_t bytesHeld() const;

    // The script line (from 1) of a statement; 0 for none.
    int lineOf(int stmt) const;
    int findLabel(std::string_view lowerName) const;   // -1 when unknown
    int findVar(std::string_view lowerName) const;     // -1 when unknown
};

// The folded name of the label at which the block of page (from 1) starts.
std::string pageLabel(int page);

// Compiles script bytes (CP932, CR LF or LF). Never fails: statements that do
// not compile become Invalid and are listed in problems.
std::shared_ptr<const Program> compileScript(const std::string& bytes);

} // namespace velmora::player
