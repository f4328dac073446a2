#pragma once
// The preview's host: the headless screen host with the play-test window's
// picture decoders and text drawing, so the preview shows the pixels the play
// test shows. Used on the preview's worker thread only.
#include "player/screen_host.h"
#include "ui/play/play_fonts.h"

namespace velmora {

class PreviewHost : public player::ScreenHost {
public:
    PreviewHost();

    void drawText(int id, int x, int y, std::string_view text, const player::FontSpec& font, player::Rgb colour,
                  int msPerChar) override;
    player::Size textExtent(std::string_view text, const player::FontSpec& font) override;

private:
    PlayFonts fonts_{{}};
};

} // namespace velmora
