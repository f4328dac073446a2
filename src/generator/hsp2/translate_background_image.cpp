// The background image: file "；" width "X" height, then either the closing
// mark (shown at once) or "；効果" + effect number + an optional "B" (revealed
// through one of the prelude's effect routines, on black first with "B").
#include "core/grammar/script_vocabulary.h"
#include "generator/hsp2/translators.h"

namespace velmora::hsp2 {

namespace {

namespace v = vocabulary;

void writeMaterialLine(const CommandLine& line, const LinePrefix& prefix, LineSink& out)
{
    out.writeLine({prefix.text(), "LastDrawMode=2:LastDrawMaterial=\"", line[Field::File], "\":LastMaterialSizeX=",
                   line[Field::Width], ":LastMaterialSizeY=", line[Field::Height]});
}

} // namespace

TranslateResult translateBackgroundImage(const CommandLine& line, LinePrefix& prefix, LineSink& out)
{
    if (!line.effect) {
        out.writeLine({prefix.text(), "Pos 0,0:GSel 3:PicLoad \"", line[Field::File],
                       "\",0,640,480:GSel MainWindow:GZoom 640,480,3,0,0,", line[Field::Width], ",",
                       line[Field::Height], ":Pos 10,10"});
    } else {
        // The effect routine draws buffer 4 and puts the text position back
        // itself. Only a "*" after the effect number means "no black";
        // anything else, even the end of the line, gives 1.
        const std::u16string_view black = line[Field::Black] == u"*" ? u"0" : u"1";
        out.writeLine({prefix.text(), "Pos 0,0:GSel 3:PicLoad \"", line[Field::File],
                       "\",0,640,480:GSel 4:GZoom 640,480,3,0,0,", line[Field::Width], ",", line[Field::Height]});
        out.writeLine({prefix.text(), AsciiName{v::BlackScreenVariable}, "=", black, ":Gosub *",
                       AsciiName{v::EffectLabel}, line[Field::Effect]});
    }
    writeMaterialLine(line, prefix, out);
    return TranslateResult::Written;
}

} // namespace velmora::hsp2
