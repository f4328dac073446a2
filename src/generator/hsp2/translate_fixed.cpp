// The four commands without arguments: whatever follows their head is ignored.
#include "core/grammar/script_vocabulary.h"
#include "generator/hsp2/translators.h"

namespace velmora::hsp2 {

namespace v = vocabulary;

TranslateResult translateStopMusic(const CommandLine&, LinePrefix& prefix, LineSink& out)
{
    out.writeLine({prefix.text(), "SndOff"});
    return TranslateResult::Written;
}

// The wait has to come before the clearing, otherwise the page would be wiped before the player
// has read it. Both are GoSub calls, so the script then carries on with the next statement.
TranslateResult translatePseudoPageBreak(const CommandLine&, LinePrefix& prefix, LineSink& out)
{
    out.writeLine({prefix.text(), "GoSub *", AsciiName{v::PressKeyLabel}, ":GoSub *", AsciiName{v::ClearPageLabel}});
    return TranslateResult::Written;
}

TranslateResult translatePause(const CommandLine&, LinePrefix& prefix, LineSink& out)
{
    out.writeLine({prefix.text(), "GoSub *", AsciiName{v::PressKeyLabel}});
    return TranslateResult::Written;
}

// End stands behind the wait on the same line, so the last text stays on screen until the player
// presses the space key.
TranslateResult translateEndOfGame(const CommandLine&, LinePrefix& prefix, LineSink& out)
{
    out.writeLine({prefix.text(), "GoSub *", AsciiName{v::PressKeyLabel}, ":End"});
    return TranslateResult::Written;
}

} // namespace velmora::hsp2
