// Calculation, title and text speed: one argument running to the closing mark.
#include "generator/argument_cut.h"
#include "generator/translators.h"

namespace velmora {

// The head includes the "："; the formula is written as the whole statement.
TranslateResult translateCalculation(std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    const auto formula = cutToEnd(line, 7);
    if (!formula)
        return TranslateResult::TooShort;
    out.writeLine({prefix.text(), *formula});
    return TranslateResult::Written;
}

// Position 8 is not examined, so "***タイトル:Game***" has the title "Game".
TranslateResult translateTitle(std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    const auto text = cutToEnd(line, 9);
    if (!text)
        return TranslateResult::TooShort;
    out.writeLine({prefix.text(), "title \"", *text, "\""});
    return TranslateResult::Written;
}

TranslateResult translateTextSpeed(std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    const auto speed = cutToEnd(line, 11);
    if (!speed)
        return TranslateResult::TooShort;
    out.writeLine({prefix.text(), "Text ", *speed});
    return TranslateResult::Written;
}

} // namespace velmora
