// Text colour and background colour. The argument is either a preset name
// (one character) or "自作色(" r "；" g "；" b ")".
#include <optional>

#include "core/grammar/color_preset.h"
#include "core/text/text.h"
#include "generator/hsp2/translators.h"

namespace velmora::hsp2 {

namespace {

struct ColorTexts {
    std::u16string_view red, green, blue;
};

struct PresetTexts {
    DecimalText red, green, blue;
    ColorTexts texts() const { return {red, green, blue}; }
};

// Finds r, g and b, or nothing when the argument is neither a preset nor a
// custom colour (the line then vanishes from the script). A custom colour's
// values stand as they are; a missing separator leaves its value and all
// later ones empty. Preset digits are formatted into *preset, which must
// outlive the returned views.
std::optional<ColorTexts> findColor(const CommandLine& line, std::optional<PresetTexts>& preset)
{
    const auto name = line[Field::Preset];
    if (!name.empty()) {
        if (const auto* entry = findColorPreset(name.front())) {
            preset.emplace(PresetTexts{DecimalText(entry->red), DecimalText(entry->green),
                                       DecimalText(entry->blue)});
            return preset->texts();
        }
    }
    if (!line.customColor)
        return std::nullopt;
    return ColorTexts{line[Field::Red], line[Field::Green], line[Field::Blue]};
}

} // namespace

TranslateResult translateTextColor(const CommandLine& line, LinePrefix& prefix, LineSink& out)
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
TranslateResult translateBackColor(const CommandLine& line, LinePrefix& prefix, LineSink& out)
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

} // namespace velmora::hsp2
