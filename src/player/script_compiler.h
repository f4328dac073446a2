#pragma once
// Compiling a script as it is produced, line by line, so that the script is
// never held whole: the generator writes into a ScriptCompileStream and the
// program is there when it is done. compileScript (script_program.h) is the
// same over bytes in memory.
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "player/script_lexer.h"
#include "player/script_program.h"

namespace velmora::player {

// What the compiler reuses from line to line.
struct CompileScratch {
    std::vector<Token> tokens;
    std::string tokenBytes;           // what the tokens' views point to besides the line
    std::vector<Param> params;
    std::vector<OperandStep> steps;   // a stack: nested expressions take theirs from the top
    // What is kept once however often it is written, by its bytes (operands
    // have no padding, and what they point to is kept once too): expressions
    // of one operand, and the parameters of commands with more than one.
    std::unordered_set<std::string_view> loneOperands;   // the operand of each such Expr
    std::unordered_set<std::string_view> paramLists;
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
