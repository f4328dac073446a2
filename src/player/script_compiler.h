#pragma once
// Compiling a script as it is produced, line by line, so that the script is
// never held whole: the generator writes into a ScriptCompileStream and the
// program is there when it is done. compileScript (script_program.h) is the
// same over bytes in memory.
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "player/script_lexer.h"
#include "player/script_program.h"

namespace velmora::player {

// An expression of one operand without parts of its own, as a key: the
// operand's fields, with a literal by where its bytes are kept (equal
// literals share them).
struct LoneOperandKey {
    std::uint64_t head = 0;
    std::uintptr_t data = 0;
    bool operator==(const LoneOperandKey&) const = default;
};
struct LoneOperandHash {
    std::size_t operator()(const LoneOperandKey& k) const
    {
        return std::hash<std::uint64_t>()(k.head * 0x9E3779B97F4A7C15ull ^ k.data);
    }
};
using LoneOperandExprs = std::unordered_map<LoneOperandKey, const Expr*, LoneOperandHash>;

// What the compiler reuses from line to line.
struct CompileScratch {
    std::vector<Token> tokens;
    std::vector<Param> params;
    std::vector<OperandStep> steps;   // a stack: nested expressions take theirs from the top
    LoneOperandExprs loneOperands;    // the expressions kept so far that are one operand
};

class ScriptCompiler {
public:
    ScriptCompiler();
    ~ScriptCompiler();
    ScriptCompiler(const ScriptCompiler&) = delete;
    ScriptCompiler& operator=(const ScriptCompiler&) = delete;

    // Room for about this many script lines, so that the table of where the
    // lines start is not moved again and again as it grows (a hint; more
    // lines still fit).
    void reserveLines(std::size_t lines);
    // The next script line, without its LF (a CR before it is dropped).
    void addLine(std::string_view line);
    // The compiled program; call once, after the last line.
    std::shared_ptr<const Program> finish();

private:
    std::shared_ptr<Program> program_;
    CompileScratch scratch_;
    int line_ = 0;
};

// An output stream that compiles what is written to it. Lines end with LF (a
// CR before it is dropped); a last line without one counts once finish() is called.
class ScriptCompileStream : public std::ostream {
public:
    ScriptCompileStream();
    ~ScriptCompileStream() override;
    void reserveLines(std::size_t lines) { buffer_.compiler.reserveLines(lines); }
    std::shared_ptr<const Program> finish();

private:
    class Buffer : public std::streambuf {
    public:
        ScriptCompiler compiler;
        std::string pending;   // the start of a line whose LF has not come yet

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
    };
    Buffer buffer_;
};

} // namespace velmora::player
