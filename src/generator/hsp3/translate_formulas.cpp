// Conditions and calculations, their formulas rewritten so that HSP 3 works
// them out as HSP 2.x does; and the text speed, which SlowPrint reads.
#include "generator/hsp3/expression_rewrite.h"
#include "generator/hsp3/translators.h"

namespace velmora::hsp3 {

TranslateResult translateConditionStart(const CommandLine& line, LinePrefix& prefix, LineSink&)
{
    if (line.tooShort())
        return TranslateResult::TooShort;
    const auto rewrite = rewriteCondition(line[Field::Tail]);
    if (!rewrite.ok)
        return TranslateResult::Refused;
    prefix.setCondition(rewrite.text);
    return TranslateResult::Written;
}

TranslateResult translateCalculation(const CommandLine& line, LinePrefix& prefix, LineSink& out)
{
    if (line.tooShort())
        return TranslateResult::TooShort;
    const auto rewrite = rewriteCalculation(line[Field::Tail]);
    if (!rewrite.ok)
        return TranslateResult::Refused;
    out.writeLine({prefix.text(), std::u16string_view(rewrite.text)});
    return TranslateResult::Written;
}

TranslateResult translateTextSpeed(const CommandLine& line, LinePrefix& prefix, LineSink& out)
{
    if (line.tooShort())
        return TranslateResult::TooShort;
    out.writeLine({prefix.text(), "TextWait=", line[Field::Tail]});
    return TranslateResult::Written;
}

} // namespace velmora::hsp3
