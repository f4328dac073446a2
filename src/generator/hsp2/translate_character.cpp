// The character picture: file "；" x "X" y "；" width "X" height, drawn with
// copy mode 2 (black not drawn) at x,y; the text position is kept.
#include "generator/hsp2/translators.h"

namespace velmora::hsp2 {

// The "：" before the file name is not examined.
TranslateResult translateCharacter(const CommandLine& line, LinePrefix& prefix, LineSink& out)
{
    out.writeLine({prefix.text(), "LastCsrX=CsrX:LastCsrY=CsrY:GMode 2:Pos ", line[Field::X], ",", line[Field::Y],
                   ":GSel 3:PicLoad \"", line[Field::File], "\",0,640,480:GSel MainWindow:GCopy 3,0,0,",
                   line[Field::Width], ",", line[Field::Height], ":Pos LastCsrX,LastCsrY"});
    return TranslateResult::Written;
}

} // namespace velmora::hsp2
