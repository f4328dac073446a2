#include "generator/hsp2/translators.h"

namespace velmora::hsp2 {

// The condition runs from the argument start to length - 3; the "：" before
// it is not examined. The new condition replaces any open one.
TranslateResult translateConditionStart(const CommandLine& line, LinePrefix& prefix, LineSink&)
{
    if (line.tooShort())
        return TranslateResult::TooShort;
    prefix.setCondition(line[Field::Tail]);
    return TranslateResult::Written;
}

TranslateResult translateConditionEnd(const CommandLine&, LinePrefix& prefix, LineSink&)
{
    prefix.setPlain();
    return TranslateResult::Written;
}

} // namespace velmora::hsp2
