// The background image: file "；" width "X" height, then either the closing
// mark (shown at once) or "；効果" + effect number + an optional "B" (revealed
// through one of the prelude's effect routines, on black first with "B").
#include "core/grammar/command_markup.h"
#include "generator/argument_cut.h"
#include "generator/translators.h"

namespace velmora {

namespace {

struct BackgroundImage {
    std::u16string_view file, width, height;
    bool withEffect = false;
    std::u16string_view effectNumber;
    std::u16string_view blackScreen;   // "1" or "0"
};

// The scans for "X" and for the end of the height start after the first "；",
// so an "X" or "*" in the file name does no harm.
BackgroundImage cutBackgroundImage(const CommandKindInfo& row, std::u16string_view line)
{
    static constexpr char16_t HeightEnds[] = {u'*', markup::FullSemicolon};
    FieldScanner scan(line, row.argumentStart);
    BackgroundImage image;
    image.file = scan.next(markup::FullSemicolon);
    image.width = scan.next(markup::SizeSeparator);
    image.height = scan.next(std::u16string_view(HeightEnds, 2));
    // A line whose height scan finds nothing counts as the plain variant.
    image.withEffect = scan.stopCharacter() == markup::FullSemicolon;
    if (image.withEffect) {
        const auto p3 = scan.stopPosition();   // "効果" at p3+1..p3+2 is not examined
        image.effectNumber = charAt(line, p3 + 3);
        // Only a "*" there means "no black"; anything else, even the end of
        // the line, gives 1.
        image.blackScreen = charAt(line, p3 + 4) == u"*" ? u"0" : u"1";
    }
    return image;
}

void writeMaterialLine(const BackgroundImage& image, const LinePrefix& prefix, LineSink& out)
{
    out.writeLine({prefix.text(), "LastDrawMode=2:LastDrawMaterial=\"", image.file, "\":LastMaterialSizeX=",
                   image.width, ":LastMaterialSizeY=", image.height});
}

} // namespace

TranslateResult translateBackgroundImage(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    const auto image = cutBackgroundImage(row, line);
    if (!image.withEffect) {
        out.writeLine({prefix.text(), "Pos 0,0:GSel 3:PicLoad \"", image.file,
                       "\",0,640,480:GSel MainWindow:GZoom 640,480,3,0,0,", image.width, ",", image.height,
                       ":Pos 10,10"});
    } else {
        // The effect routine draws buffer 4 and puts the text position back itself.
        out.writeLine({prefix.text(), "Pos 0,0:GSel 3:PicLoad \"", image.file,
                       "\",0,640,480:GSel 4:GZoom 640,480,3,0,0,", image.width, ",", image.height});
        out.writeLine({prefix.text(), "BlackScreen=", image.blackScreen, ":Gosub *Effect_ShowPic",
                       image.effectNumber});
    }
    writeMaterialLine(image, prefix, out);
    return TranslateResult::Written;
}

} // namespace velmora
