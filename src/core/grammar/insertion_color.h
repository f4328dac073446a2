#pragma once
// The colour command lines built by the colour dialog (Form2).
#include <array>
#include <string>

namespace velmora::insertion {

// Which command the dialog builds; from ColorDialogMode, where 2 is the
// background colour and every other value the text colour.
enum class ColorCommandKind { Text, Background };
ColorCommandKind colorCommandKind(int colorDialogMode);

// The preset names in the order of the dialog's drop-down list (which differs
// from the order of the ColorPreset table).
inline constexpr std::array<char16_t, 9> ColorDialogPresetOrder = {
    u'黒', u'灰', u'白', u'赤', u'緑', u'青', u'黄', u'紫', u'水'};

// The line with its CR LF: the preset's name when (r, g, b) equals a preset,
// otherwise "自作色(r；g；b)" in plain decimals.
std::u16string colorCommand(ColorCommandKind kind, int red, int green, int blue);

} // namespace velmora::insertion
