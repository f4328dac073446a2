#include "generator/argument_cut.h"
#include "generator/translators.h"

namespace velmora {

// The condition runs from the argument start to length - 3; the "：" before
// it is not examined. The new condition replaces any open one.
TranslateResult translateConditionStart(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix,
                                        LineSink&)
{
    const auto condition = cutToEnd(line, row.tailStart);
    if (!condition)
        return TranslateResult::TooShort;
    prefix.setCondition(*condition);
    return TranslateResult::Written;
}

TranslateResult translateConditionEnd(const CommandKindInfo&, std::u16string_view, LinePrefix& prefix, LineSink&)
{
    prefix.setPlain();
    return TranslateResult::Written;
}

} // namespace velmora
