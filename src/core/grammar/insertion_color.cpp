/*
 * Builds a finished colour command line from a dialog mode and three colour values. The markup
 * constants it writes are those the line cutter reads back, so both must change together.
 */
#include "core/grammar/insertion_color.h"

#include "core/grammar/color_preset.h"
#include "core/grammar/command_markup.h"
#include "core/grammar/insertion_number.h"

namespace velmora::insertion {

ColorCommandKind colorCommandKind(int colorDialogMode)
{
    return colorDialogMode == 2 ? ColorCommandKind::Background : ColorCommandKind::Text;
}

std::u16string colorCommand(ColorCommandKind kind, int red, int green, int blue)
{
    std::u16string line(kind == ColorCommandKind::Background ? markup::BackColorStart : markup::TextColorStart);
    // Only an exact match gives a name: 123, 123, 123 becomes "灰", while 128, 128, 128 is written
    // as "自作色(128；128；128)".
    if (const ColorPresetEntry* preset = findColorPreset(red, green, blue)) {
        line += preset->name;
    } else {
        line += markup::CustomColorWord;
        line += u'(';
        line += decimal(red);
        line += markup::FullSemicolon;
        line += decimal(green);
        line += markup::FullSemicolon;
        line += decimal(blue);
        line += u')';
    }
    line += markup::Close;
    line += markup::LineEnd;
    return line;
}

} // namespace velmora::insertion
