#pragma once
// The four style words of the font command and their HSP style numbers.
#include <array>
#include <string_view>

namespace velmora {

struct FontStyleWordEntry {
    std::u16string_view word;
    int styleNumber;
};

inline constexpr std::array<FontStyleWordEntry, 4> FontStyleWord = {{
    {u"ノーマル", 0},
    {u"太字", 1},
    {u"斜体", 2},
    {u"斜体太字", 3},
}};

// The entry whose word equals text exactly, or nullptr.
inline const FontStyleWordEntry* findFontStyleWord(std::u16string_view text)
{
    for (const auto& entry : FontStyleWord)
        if (entry.word == text)
            return &entry;
    return nullptr;
}

} // namespace velmora
