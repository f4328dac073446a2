// Sound effect and background music. The "：" after the head is not examined.
#include "generator/hsp2/translators.h"

namespace velmora::hsp2 {

TranslateResult translateSoundEffect(const CommandLine& line, LinePrefix& prefix, LineSink& out)
{
    if (line.tooShort())
        return TranslateResult::TooShort;
    out.writeLine({prefix.text(), "SndLoad \"", line[Field::Tail], "\",1:Snd 1"});
    return TranslateResult::Written;
}

// Written behind eight spaces whatever the prefix: music started inside a
// condition starts regardless of it. Scripts rely on this, so it stays.
TranslateResult translateBgm(const CommandLine& line, LinePrefix&, LineSink& out)
{
    if (line.tooShort())
        return TranslateResult::TooShort;
    out.writeLine({LinePrefix::Plain, "SndOff:AWait:SndLoad \"", line[Field::Tail], "\",2,1:Snd 2"});
    return TranslateResult::Written;
}

} // namespace velmora::hsp2
