#pragma once
// The nine named colours of the colour commands and the colour dialog.
#include <array>
#include <optional>
#include <string_view>

namespace velmora {

struct ColorPresetEntry {
    char16_t name;   // a single character, e.g. u'赤'
    int red;
    int green;
    int blue;
};

// In this order: the translators test a line against the names in it, and the
// colour dialog lists them so.
inline constexpr std::array<ColorPresetEntry, 9> ColorPreset = {{
    {u'赤', 255, 0, 0},
    {u'緑', 0, 255, 0},
    {u'青', 0, 0, 255},
    {u'黒', 0, 0, 0},
    {u'白', 255, 255, 255},
    {u'灰', 123, 123, 123},   // grey is 123, not 128
    {u'紫', 255, 0, 255},
    {u'黄', 255, 255, 0},
    {u'水', 0, 255, 255},
}};

inline const ColorPresetEntry* findColorPreset(char16_t name)
{
    for (const auto& entry : ColorPreset)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

inline const ColorPresetEntry* findColorPreset(int red, int green, int blue)
{
    for (const auto& entry : ColorPreset)
        if (entry.red == red && entry.green == green && entry.blue == blue)
            return &entry;
    return nullptr;
}

} // namespace velmora
