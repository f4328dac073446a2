// The character picture: file "；" x "X" y "；" width "X" height, drawn with
// copy mode 2 (black not drawn) at x,y; the text position is kept.
#include "core/grammar/command_markup.h"
#include "generator/argument_cut.h"
#include "generator/translators.h"

namespace velmora {

// The "：" before the file name is not examined.
TranslateResult translateCharacter(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    FieldScanner scan(line, row.argumentStart);
    const auto file = scan.next(markup::FullSemicolon);
    const auto x = scan.next(markup::SizeSeparator);
    const auto y = scan.next(markup::FullSemicolon);
    const auto width = scan.next(markup::SizeSeparator);
    const auto height = scan.next(u'*');
    out.writeLine({prefix.text(), "LastCsrX=CsrX:LastCsrY=CsrY:GMode 2:Pos ", x, ",", y, ":GSel 3:PicLoad \"",
                   file, "\",0,640,480:GSel MainWindow:GCopy 3,0,0,", width, ",", height,
                   ":Pos LastCsrX,LastCsrY"});
    return TranslateResult::Written;
}

} // namespace velmora
