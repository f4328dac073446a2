#pragma once
// The background image and character lines, which carry a picture's file name
// (without folder) and its size in pixels.
#include <string>
#include <string_view>

namespace velmora::insertion {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// "***背景画像：" + name + "；" + w + "X" + h + "***" + CR LF
std::u16string backgroundImageCommand(std::u16string_view fileName, PictureSize size);

// The effect variant: "；効果" + effect + ("B" when clearToBlack) before the
// closing mark. effect is the digit of the chosen effect, "1" to "4".
std::u16string backgroundImageEffectCommand(std::u16string_view fileName, PictureSize size,
                                            std::u16string_view effect, bool clearToBlack);

// "***キャラクター：" + name + "；" + x + "X" + y + "；" + w + "X" + h + "***" + CR LF
struct CharacterCorner {
    int x = 8;    // where the placement frame starts
    int y = 80;
};
std::u16string characterCommand(std::u16string_view fileName, CharacterCorner corner, PictureSize size);

// The read-out of the placement window for a corner:
// "(x,y)   キャラクターを表示する場所を指定して、決定ボタンを押して下さい。"
std::u16string characterReadout(CharacterCorner corner);

} // namespace velmora::insertion
