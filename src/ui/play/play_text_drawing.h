#pragma once
// How a play-test draws the game's text and shows its surfaces, shared by the
// play-test window's host and the preview's, so both give the same pixels.
#include <QImage>
#include <string_view>

#include "player/canvas.h"
#include "ui/play/play_fonts.h"

namespace velmora {

// One line of the script's text (CP932) with its top left at (x,y): every
// pixel an unsmoothed glyph touches takes the colour.
void drawPlayText(player::Canvas& canvas, PlayFonts& fonts, int x, int y, std::string_view text,
                  const player::FontSpec& font, player::Rgb colour);
player::Size playTextExtent(PlayFonts& fonts, std::string_view text, const player::FontSpec& font);

// The canvas as an RGB32 image.
QImage canvasImage(const player::Canvas& canvas);

} // namespace velmora
