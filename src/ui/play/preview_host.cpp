/*
 * Sends the preview's text drawing and measuring through the shared play-test functions, with one
 * font store for both.
 */
#include "ui/play/preview_host.h"

#include "ui/play/play_picture.h"
#include "ui/play/play_text_drawing.h"

namespace velmora {

PreviewHost::PreviewHost() : player::ScreenHost(decodePlayPicture) {}

void PreviewHost::drawText(int id, int x, int y, std::string_view text, const player::FontSpec& font,
                           player::Rgb colour, int)
{
    // An id without a canvas draws nothing. The unnamed delay is ignored, so text appears whole.
    if (player::Canvas* c = canvas(id))
        drawPlayText(*c, fonts_, x, y, text, font, colour);
}

player::Size PreviewHost::textExtent(std::string_view text, const player::FontSpec& font)
{
    return playTextExtent(fonts_, text, font);
}

} // namespace velmora
