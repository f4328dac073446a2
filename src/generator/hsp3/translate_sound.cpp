// Sound effect, background music and stopping it, with HSP 3's multimedia
// commands: the same numbers, the music looping (mode 1) as with SndLoad.
#include "generator/hsp3/translators.h"

namespace velmora::hsp3 {

TranslateResult translateStopMusic(const CommandLine&, LinePrefix& prefix, LineSink& out)
{
    out.writeLine({prefix.text(), "mmstop"});
    return TranslateResult::Written;
}

TranslateResult translateSoundEffect(const CommandLine& line, LinePrefix& prefix, LineSink& out)
{
    if (line.tooShort())
        return TranslateResult::TooShort;
    out.writeLine({prefix.text(), "mmload \"", line[Field::Tail], "\",1:mmplay 1"});
    return TranslateResult::Written;
}

// Behind eight spaces whatever the prefix, as in the HSP 2.x script.
TranslateResult translateBgm(const CommandLine& line, LinePrefix&, LineSink& out)
{
    if (line.tooShort())
        return TranslateResult::TooShort;
    out.writeLine({LinePrefix::Plain, "mmstop:AWait:mmload \"", line[Field::Tail], "\",2,1:mmplay 2"});
    return TranslateResult::Written;
}

} // namespace velmora::hsp3
