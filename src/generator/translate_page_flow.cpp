// Page move and choices. Their page numbers end at the first "*" after them,
// so a line without its closing mark gives an empty page.
#include "generator/argument_cut.h"
#include "generator/translators.h"

namespace velmora {

// Position 9 is the "：", not examined; the page starts at 10.
TranslateResult translatePageMove(std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    out.writeLine({prefix.text(), "GoSub *ClearPage:GoTo *Page", cutToStar(line, 10)});
    return TranslateResult::Written;
}

// Only the character at 8 is read: "***選択肢X12***" has the count "1".
TranslateResult translateChoiceCount(std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    out.writeLine({prefix.text(), "Number=", charAt(line, 8), ":GoSub *Choice"});
    return TranslateResult::Written;
}

// Key at 8, "->" at 9-10 (not examined), page from 11 to the first "*".
TranslateResult translateChoiceBranch(std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    out.writeLine({prefix.text(), "If GoPage=", charAt(line, 8), " :GoSub *ClearPage:GoTo *Page",
                   cutToStar(line, 11)});
    return TranslateResult::Written;
}

} // namespace velmora
