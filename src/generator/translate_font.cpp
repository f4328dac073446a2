// The font: name "；" size "；" style word. A known style word becomes HSP's
// style number; any other text in its place is written as it stands.
#include "core/grammar/command_markup.h"
#include "core/grammar/font_style_word.h"
#include "generator/argument_cut.h"
#include "core/text/text.h"
#include "generator/translators.h"

namespace velmora {

// The "：" before the name is not examined.
TranslateResult translateFont(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    FieldScanner scan(line, row.argumentStart);
    const auto name = scan.next(markup::FullSemicolon);
    const auto size = scan.next(markup::FullSemicolon);
    const auto style = scan.next(u'*');
    const auto* word = findFontStyleWord(style);
    const DecimalText number(word ? static_cast<unsigned long>(word->styleNumber) : 0);
    out.writeLine({prefix.text(), "Font \"", name, "\",", size, ",", word ? number.view() : style});
    return TranslateResult::Written;
}

} // namespace velmora
