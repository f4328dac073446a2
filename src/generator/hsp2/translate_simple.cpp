// Calculation, title and text speed: one argument running to the closing mark.
#include "generator/hsp2/translators.h"

namespace velmora::hsp2 {

// The head includes the "："; the formula is written as the whole statement.
TranslateResult translateCalculation(const CommandLine& line, LinePrefix& prefix, LineSink& out)
{
    if (line.tooShort())
        return TranslateResult::TooShort;
    out.writeLine({prefix.text(), line[Field::Tail]});
    return TranslateResult::Written;
}

// The character before the argument is not examined, so "***タイトル:Game***" has the title "Game".
TranslateResult translateTitle(const CommandLine& line, LinePrefix& prefix, LineSink& out)
{
    if (line.tooShort())
        return TranslateResult::TooShort;
    out.writeLine({prefix.text(), "title \"", line[Field::Tail], "\""});
    return TranslateResult::Written;
}

TranslateResult translateTextSpeed(const CommandLine& line, LinePrefix& prefix, LineSink& out)
{
    if (line.tooShort())
        return TranslateResult::TooShort;
    out.writeLine({prefix.text(), "Text ", line[Field::Tail]});
    return TranslateResult::Written;
}

} // namespace velmora::hsp2
