// Text colour and background colour. The argument is either a preset name
// (one character) or "自作色(" r "；" g "；" b ")".
#include <optional>

#include "core/grammar/color_preset.h"
#include "core/grammar/command_markup.h"
#include "generator/argument_cut.h"
#include "core/text/text.h"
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

// The values of a custom colour as they stand. The "(" after the word is not
// examined; a missing separator leaves its value and all later ones empty.
ColorTexts cutCustomColor(const CommandKindInfo& row, std::u16string_view line)
{
    FieldScanner scan(line, row.argumentStart + markup::CustomColorWord.size() + 1);
    ColorTexts texts;
    texts.red = scan.next(markup::FullSemicolon);
    texts.green = scan.next(markup::FullSemicolon);
    texts.blue = scan.next(u')');
    return texts;
}

// Finds r, g and b, or nothing when the argument is neither a preset nor a
// custom colour (the line then vanishes from the script). Preset digits are
// formatted into *preset, which must outlive the returned views.
std::optional<ColorTexts> findColor(const CommandKindInfo& row, std::u16string_view line,
                                    std::optional<PresetTexts>& preset)
{
    const auto name = charAt(line, row.argumentStart);
    if (!name.empty()) {
        if (const auto* entry = findColorPreset(name.front())) {
            preset.emplace(PresetTexts{DecimalText(entry->red), DecimalText(entry->green),
                                       DecimalText(entry->blue)});
            return preset->texts();
        }
    }
    const auto word = row.argumentStart - 1;
    if (line.size() < word + markup::CustomColorWord.size() ||
        line.substr(word, markup::CustomColorWord.size()) != markup::CustomColorWord)
        return std::nullopt;
    return cutCustomColor(row, line);
}

} // namespace

TranslateResult translateTextColor(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    std::optional<PresetTexts> preset;
    const auto color = findColor(row, line, preset);
    if (!color)
        return TranslateResult::Written;
    out.writeLine({prefix.text(), "Color ", color->red, ",", color->green, ",", color->blue});
    out.writeLine({prefix.text(), "LastTextColorR=", color->red, ":LastTextColorG=", color->green,
                   ":LastTextColorB=", color->blue});
    return TranslateResult::Written;
}

// "BOXF" in capitals, although the prelude writes "BoxF": scripts have always
// carried it so and HSP does not mind the case.
TranslateResult translateBackColor(const CommandKindInfo& row, std::u16string_view line, LinePrefix& prefix, LineSink& out)
{
    std::optional<PresetTexts> preset;
    const auto color = findColor(row, line, preset);
    if (!color)
        return TranslateResult::Written;
    out.writeLine({prefix.text(), "Color ", color->red, ",", color->green, ",", color->blue,
                   ":BOXF 0,0,640,480:Color LastTextColorR,LastTextColorG,LastTextColorB"});
    out.writeLine({prefix.text(), "LastDrawMode=1:LastDrawMaterialR=", color->red, ":LastDrawMaterialG=",
                   color->green, ":LastDrawMaterialB=", color->blue});
    return TranslateResult::Written;
}

} // namespace velmora
