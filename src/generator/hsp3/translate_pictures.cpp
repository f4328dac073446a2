// The background picture and the character, as the HSP 2.x target writes
// them but for PicLoad, which takes a file and a mode in HSP 3, and for the
// text position, which HSP 3 reads as ginfo_cx and ginfo_cy.
#include "core/grammar/script_vocabulary.h"
#include "generator/hsp3/translators.h"

namespace velmora::hsp3 {

namespace v = vocabulary;

TranslateResult translateBackgroundImage(const CommandLine& line, LinePrefix& prefix, LineSink& out)
{
    if (!line.effect) {
        out.writeLine({prefix.text(), "Pos 0,0:GSel 3:PicLoad \"", line[Field::File],
                       "\",0:GSel MainWindow:GZoom 640,480,3,0,0,", line[Field::Width], ",", line[Field::Height],
                       ":Pos 10,10"});
    } else {
        const std::u16string_view black = line[Field::Black] == u"*" ? u"0" : u"1";
        out.writeLine({prefix.text(), "Pos 0,0:GSel 3:PicLoad \"", line[Field::File],
                       "\",0:GSel 4:GZoom 640,480,3,0,0,", line[Field::Width], ",", line[Field::Height]});
        out.writeLine({prefix.text(), AsciiName{v::BlackScreenVariable}, "=", black, ":Gosub *",
                       AsciiName{v::EffectLabel}, line[Field::Effect]});
    }
    out.writeLine({prefix.text(), "LastDrawMode=2:LastDrawMaterial=\"", line[Field::File], "\":LastMaterialSizeX=",
                   line[Field::Width], ":LastMaterialSizeY=", line[Field::Height]});
    return TranslateResult::Written;
}

TranslateResult translateCharacter(const CommandLine& line, LinePrefix& prefix, LineSink& out)
{
    out.writeLine({prefix.text(), "LastCsrX=ginfo_cx:LastCsrY=ginfo_cy:GMode 2:Pos ", line[Field::X], ",",
                   line[Field::Y], ":GSel 3:PicLoad \"", line[Field::File], "\",0:GSel MainWindow:GCopy 3,0,0,",
                   line[Field::Width], ",", line[Field::Height], ":Pos LastCsrX,LastCsrY"});
    return TranslateResult::Written;
}

} // namespace velmora::hsp3
