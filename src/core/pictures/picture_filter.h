#pragma once
// The file-type lists of the pickers used by the insertion items, as pairs of
// a description and a pattern; the first pair is preselected.
#include <array>
#include <string_view>

namespace velmora {

struct FilterEntry {
    std::u16string_view description;
    std::u16string_view pattern;
};

// Background image and character pictures. "ﾌｧｲﾙ" is half-width katakana.
inline constexpr std::array<FilterEntry, 4> PictureFilter = {{
    {u"bmpファイル(*.bmp)", u"*.bmp"},
    {u"JPEGファイル(*.jpg)", u"*.jpg"},
    {u"MAGファイル(*.mag)", u"*.mag"},
    {u"全てのﾌｧｲﾙ(*.*)", u"*.*"},
}};

// Sound effect and background music.
inline constexpr std::array<FilterEntry, 3> SoundFilter = {{
    {u"Wavファイル(*.wav)", u"*.wav"},
    {u"Midiファイル(*.mid)", u"*.mid"},
    {u"全てのﾌｧｲﾙ(*.*)", u"*.*"},
}};

} // namespace velmora
