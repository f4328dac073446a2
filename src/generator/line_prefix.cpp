#include "generator/line_prefix.h"

namespace velmora {

LinePrefix::LinePrefix() : text_(Plain)
{
    // Most conditions are short; reserving once keeps setCondition from
    // allocating on every condition line.
    text_.reserve(128);
}

void LinePrefix::setPlain()
{
    if (!isConditional())
        return;
    text_.assign(Plain);
    ++version_;
}

void LinePrefix::setCondition(std::u16string_view condition)
{
    text_.assign(Plain);
    text_.append(u"If ");
    text_.append(condition);
    text_.append(u" :");
    ++version_;
}

} // namespace velmora
