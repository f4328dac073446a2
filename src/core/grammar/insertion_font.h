#pragma once
// The font command line built by the font dialog (Form4).
#include <string>
#include <string_view>

namespace velmora::insertion {

// The largest size the dialog accepts; there is no lower bound.
inline constexpr double MaxFontSize = 99;

enum class FontChoiceCheck { Empty, SizeTooLarge, Accepted };
// Empty when no font is chosen or the size is empty; SizeTooLarge when the
// number the size begins with is above 99 ("99.5" is; "abc" counts as 0).
FontChoiceCheck checkFontChoice(std::u16string_view fontName, std::u16string_view sizeText);

// The style word of the two check boxes: ノーマル, 太字, 斜体 or 斜体太字.
std::u16string_view fontStyleWord(bool bold, bool italic);

// "***フォント：" + name + "；" + size as typed + "；" + style word + "***" + CR LF
std::u16string fontCommand(std::u16string_view fontName, std::u16string_view sizeText, bool bold, bool italic);

} // namespace velmora::insertion
