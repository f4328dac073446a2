#include "generator/argument_cut.h"
#include "generator/translators.h"

namespace velmora {

// The condition runs from position 9 to length - 3; position 8 (the "：") is
// not examined. The new condition replaces any open one.
TranslateResult translateConditionStart(std::u16string_view line, LinePrefix& prefix, LineSink&)
{
    const auto condition = cutToEnd(line, 9);
    if (!condition)
        return TranslateResult::TooShort;
    prefix.setCondition(*condition);
    return TranslateResult::Written;
}

TranslateResult translateConditionEnd(std::u16string_view, LinePrefix& prefix, LineSink&)
{
    prefix.setPlain();
    return TranslateResult::Written;
}

} // namespace velmora
