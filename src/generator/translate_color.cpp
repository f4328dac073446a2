// Text colour and background colour. The argument from position 8 is either a
// preset name (one character) or "自作色(" r "；" g "；" b ")".
#include <optional>

#include "core/color_preset.h"
#include "core/command_markup.h"
#include "generator/argument_cut.h"
#include "generator/decimal_text.h"
#include "generator/translators.h"

namespace velmora {

namespace {

struct ColorTexts {
    std::u16string_view red, green, blue;
};

struct PresetTexts {
    DecimalText red, green, blue;
    ColorTexts texts() const { return {red, green, blue}; }
};

// The values of a custom colour as they stand. Character 11 (the "(") is not
// examined; a missing separator leaves its value and all later ones empty.
ColorTexts cutCustomColor(std::u16string_view line)
{
    FieldScanner scan(line, 12);
    ColorTexts texts;
    texts.red = scan.next(markup::FullSemicolon);
    texts.green = scan.next(markup::FullSemicolon);
    texts.blue = scan.next(u')');
    return texts;
}

// Finds r, g and b, or nothing when the argument is neither a preset nor a
// custom colour (the line then vanishes from the script). Preset digits are
// formatted into *preset, which must outlive the returned views.
std::optional<ColorTexts> findColor(std::u16string_view line, std::optional<PresetTexts>& preset)
{
    const auto name = charAt(line, 8);
    if (!name.empty()) {
        if (const auto* entry = findColorPreset(name.front())) {
            preset.emplace(PresetTexts{DecimalText(entry->red), DecimalText(entry->green),
                                       DecimalText(entry->blue)});
            return preset->texts();
        }
    }
    if (line.size() < 10 || line.substr(7, 3) != markup::CustomColorWord)
        return std::nullopt;
    return cutCustomColor(line);
}

} // namespace

TranslateResult translateTextColor(std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    std::optional<PresetTexts> preset;
    const auto color = findColor(line, preset);
    if (!color)
        return TranslateResult::Written;
    out.writeLine({prefix.text(), "Color ", color->red, ",", color->green, ",", color->blue});
    out.writeLine({prefix.text(), "LastTextColorR=", color->red, ":LastTextColorG=", color->green,
                   ":LastTextColorB=", color->blue});
    return TranslateResult::Written;
}

// "BOXF" in capitals, although the prelude writes "BoxF": scripts have always
// carried it so and HSP does not mind the case.
TranslateResult translateBackColor(std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    std::optional<PresetTexts> preset;
    const auto color = findColor(line, preset);
    if (!color)
        return TranslateResult::Written;
    out.writeLine({prefix.text(), "Color ", color->red, ",", color->green, ",", color->blue,
                   ":BOXF 0,0,640,480:Color LastTextColorR,LastTextColorG,LastTextColorB"});
    out.writeLine({prefix.text(), "LastDrawMode=1:LastDrawMaterialR=", color->red, ":LastDrawMaterialG=",
                   color->green, ":LastDrawMaterialB=", color->blue});
    return TranslateResult::Written;
}

} // namespace velmora
