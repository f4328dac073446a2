/*
 * Checks the chosen font and size and writes them with the style word as one command line;
 * fontCommand does no checking of its own.
 */
#include "core/grammar/insertion_font.h"

#include "core/grammar/command_markup.h"
#include "core/grammar/font_style_word.h"
#include "core/grammar/insertion_number.h"

namespace velmora::insertion {

FontChoiceCheck checkFontChoice(std::u16string_view fontName, std::u16string_view sizeText)
{
    // Tested first because an empty size would otherwise count as 0 and be accepted.
    if (fontName.empty() || sizeText.empty())
        return FontChoiceCheck::Empty;
    // Only the leading number is judged, so "12pt" passes as 12 and fontCommand writes it whole.
    return leadingNumber(sizeText) > MaxFontSize ? FontChoiceCheck::SizeTooLarge : FontChoiceCheck::Accepted;
}

std::u16string_view fontStyleWord(bool bold, bool italic)
{
    // The table is ordered by style number: bold adds 1, italic 2.
    return FontStyleWord[(bold ? 1u : 0u) + (italic ? 2u : 0u)].word;
}

std::u16string fontCommand(std::u16string_view fontName, std::u16string_view sizeText, bool bold, bool italic)
{
    std::u16string line(markup::FontStart);
    line += fontName;
    line += markup::FullSemicolon;
    line += sizeText;
    line += markup::FullSemicolon;
    line += fontStyleWord(bold, italic);
    line += markup::Close;
    line += markup::LineEnd;
    return line;
}

} // namespace velmora::insertion
