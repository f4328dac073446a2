#pragma once
// Compiling a script as it is produced, line by line, so that the script is
// never held whole: the generator writes through compileAsWritten and the
// program is there when it is done. compileScript (script_program.h) is the
// same over bytes in memory.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/text/script_lexer.h"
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

// Compiles a script as it is written, so that it is never held whole: write
// runs on a thread of its own and puts the script into the stream it is
// given, while the calling thread compiles the lines as they come (a few
// chunks at most wait at a time). Lines end with LF (a CR before it is
// dropped); a last line without one counts too. What write throws is thrown
// here once it has stopped; so is what the compiling throws, once write has
// been let run to its end without its stream.
//
// The calling thread compiles, and not the other, so that the program takes
// the room that write lets go (the pages it has generated): the room a
// thread lets go is taken again by the same thread's allocator.
std::shared_ptr<const Program> compileAsWritten(const std::function<void(std::ostream& out)>& write,
                                                std::size_t lineEstimate = 0);
// The same with write on the calling thread, compiling each chunk as it is
// written: what compileAsWritten does when it can have no thread.
std::shared_ptr<const Program> compileAsWrittenHere(const std::function<void(std::ostream& out)>& write,
                                                    std::size_t lineEstimate = 0);

} // namespace velmora::player
