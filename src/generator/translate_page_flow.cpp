// Page move and choices. Their page numbers end at the first "*" after them,
// so a line without its closing mark gives an empty page.
#include "generator/argument_cut.h"
#include "generator/translators.h"

namespace velmora {

// The "：" before the page is not examined.
TranslateResult translatePageMove(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    out.writeLine({prefix.text(), "GoSub *ClearPage:GoTo *Page", cutToStar(line, row.argumentStart)});
    return TranslateResult::Written;
}

// Only the first character is read: "***選択肢X12***" has the count "1".
TranslateResult translateChoiceCount(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    out.writeLine({prefix.text(), "Number=", charAt(line, row.argumentStart), ":GoSub *Choice"});
    return TranslateResult::Written;
}

// The key, then "->" (not examined), then the page up to the first "*".
TranslateResult translateChoiceBranch(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    out.writeLine({prefix.text(), "If GoPage=", charAt(line, row.argumentStart), " :GoSub *ClearPage:GoTo *Page",
                   cutToStar(line, row.argumentStart + 3)});
    return TranslateResult::Written;
}

} // namespace velmora
