// Page move and choices. Their page numbers end at the first "*" after them,
// so a line without its closing mark gives an empty page.
#include "core/grammar/script_vocabulary.h"
#include "generator/hsp2/translators.h"

namespace velmora::hsp2 {

namespace v = vocabulary;

// The "：" before the page is not examined.
TranslateResult translatePageMove(const CommandLine& line, LinePrefix& prefix, LineSink& out)
{
    out.writeLine({prefix.text(), "GoSub *", AsciiName{v::ClearPageLabel}, ":GoTo *", AsciiName{v::PageLabel},
                   line[Field::Target]});
    return TranslateResult::Written;
}

// Only the first character is read: "***選択肢X12***" has the count "1".
TranslateResult translateChoiceCount(const CommandLine& line, LinePrefix& prefix, LineSink& out)
{
    out.writeLine({prefix.text(), AsciiName{v::ChoiceCountVariable}, "=", line[Field::Count], ":GoSub *",
                   AsciiName{v::ChoiceLabel}});
    return TranslateResult::Written;
}

// The key, then "->" (not examined), then the page up to the first "*".
TranslateResult translateChoiceBranch(const CommandLine& line, LinePrefix& prefix, LineSink& out)
{
    out.writeLine({prefix.text(), "If ", AsciiName{v::ChoiceTakenVariable}, "=", line[Field::Key], " :GoSub *",
                   AsciiName{v::ClearPageLabel}, ":GoTo *", AsciiName{v::PageLabel}, line[Field::Target]});
    return TranslateResult::Written;
}

} // namespace velmora::hsp2
