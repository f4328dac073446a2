#pragma once
// An output target: the language the script is written in. The page loop
// (generator.cpp) writes what every target shares: the page labels and the
// END between page blocks, the text lines, the script-line table and the
// encoding. A target gives the rest: the fixed lines that open every script
// and the statements of each command line. Targets live in folders of their
// own beside the loop (hsp2/, ...).
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "core/grammar/command_line.h"
#include "generator/line_prefix.h"
#include "generator/line_sink.h"

namespace velmora {

enum class TranslateResult {
    Written,    // the line was translated (possibly into nothing)
    TooShort,   // the line is too short to cut its argument; nothing was written
    Refused,    // the target cannot write the line; refusal() says why; nothing was written
};

class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;

    // The lines before the first page block, each without its line end. The
    // last one is followed by "*Page1".
    virtual std::span<const std::u16string_view> preludeLines() const = 0;

    // Writes the statements of one command line (not Text) to out, each line
    // beginning with prefix.text() unless the target says otherwise. Keeps
    // no state of its own between lines; only condition lines change prefix.
    virtual TranslateResult translate(const CommandLine& line, LinePrefix& prefix, LineSink& out) const = 0;

    // Why translate() refused line: the message shown after the place.
    virtual std::u16string refusal(const CommandLine& line) const
    {
        (void)line;
        return {};
    }

    // The prelude in script bytes, each line followed by CR LF; made once.
    // Empty should one of its characters have no CP932 code: the loop then
    // writes the lines one by one and reports the fault as for any line.
    const std::string& preludeBytes() const;

private:
    mutable std::once_flag preludeOnce_;
    mutable std::string preludeBytes_;
};

} // namespace velmora
