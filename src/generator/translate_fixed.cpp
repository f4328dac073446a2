// The four commands without arguments: whatever follows their head is ignored.
#include "generator/translators.h"

namespace velmora {

TranslateResult translateStopMusic(const CommandKindInfo&, std::u16string_view, LinePrefix& prefix, LineSink& out)
{
    out.writeLine({prefix.text(), "SndOff"});
    return TranslateResult::Written;
}

TranslateResult translatePseudoPageBreak(const CommandKindInfo&, std::u16string_view, LinePrefix& prefix, LineSink& out)
{
    // One line holds both calls, so an open condition is tested once and governs both.
    out.writeLine({prefix.text(), "GoSub *PressKey:GoSub *ClearPage"});
    return TranslateResult::Written;
}

TranslateResult translatePause(const CommandKindInfo&, std::u16string_view, LinePrefix& prefix, LineSink& out)
{
    out.writeLine({prefix.text(), "GoSub *PressKey"});
    return TranslateResult::Written;
}

TranslateResult translateEndOfGame(const CommandKindInfo&, std::u16string_view, LinePrefix& prefix, LineSink& out)
{
    // With the condition a=1 open, the eight spaces are followed by "If a=1 :GoSub *PressKey:End".
    // End stands on the If's own line, so the game goes on when the condition is false.
    out.writeLine({prefix.text(), "GoSub *PressKey:End"});
    return TranslateResult::Written;
}

} // namespace velmora
