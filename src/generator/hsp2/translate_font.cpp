// The font: name "；" size "；" style word. A known style word becomes HSP's
// style number; any other text in its place is written as it stands.
#include "core/grammar/font_style_word.h"
#include "core/text/text.h"
#include "generator/hsp2/translators.h"

namespace velmora::hsp2 {

// The "：" before the name is not examined.
TranslateResult translateFont(const CommandLine& line, LinePrefix& prefix, LineSink& out)
{
    const auto style = line[Field::Style];
    const auto* word = findFontStyleWord(style);
    const DecimalText number(word ? static_cast<unsigned long>(word->styleNumber) : 0);
    out.writeLine({prefix.text(), "Font \"", line[Field::Name], "\",", line[Field::Size], ",",
                   word ? number.view() : style});
    return TranslateResult::Written;
}

} // namespace velmora::hsp2
