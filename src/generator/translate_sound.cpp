// Sound effect and background music. The "：" after the head is not examined.
#include "generator/argument_cut.h"
#include "generator/translators.h"

namespace velmora {

TranslateResult translateSoundEffect(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    const auto file = cutToEnd(line, row.tailStart);
    if (!file)
        return TranslateResult::TooShort;
    out.writeLine({prefix.text(), "SndLoad \"", *file, "\",1:Snd 1"});
    return TranslateResult::Written;
}

// Written behind eight spaces whatever the prefix: music started inside a
// condition starts regardless of it. Scripts rely on this, so it stays.
TranslateResult translateBgm(const CommandKindInfo& row, std::u16string_view line, LinePrefix&, LineSink& out)
{
    const auto file = cutToEnd(line, row.tailStart);
    if (!file)
        return TranslateResult::TooShort;
    out.writeLine({LinePrefix::Plain, "SndOff:AWait:SndLoad \"", *file, "\",2,1:Snd 2"});
    return TranslateResult::Written;
}

} // namespace velmora
