// Calculation, title and text speed: one argument running to the closing mark.
#include "generator/argument_cut.h"
#include "generator/translators.h"

namespace velmora {

// The head includes the "："; the formula is written as the whole statement.
TranslateResult translateCalculation(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    const auto formula = cutToEnd(line, row.tailStart);
    if (!formula)
        return TranslateResult::TooShort;
    out.writeLine({prefix.text(), *formula});
    return TranslateResult::Written;
}

// The character before the argument is not examined, so "***タイトル:Game***" has the title "Game".
TranslateResult translateTitle(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    const auto text = cutToEnd(line, row.tailStart);
    if (!text)
        return TranslateResult::TooShort;
    out.writeLine({prefix.text(), "title \"", *text, "\""});
    return TranslateResult::Written;
}

TranslateResult translateTextSpeed(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    const auto speed = cutToEnd(line, row.tailStart);
    if (!speed)
        return TranslateResult::TooShort;
    out.writeLine({prefix.text(), "Text ", *speed});
    return TranslateResult::Written;
}

} // namespace velmora
