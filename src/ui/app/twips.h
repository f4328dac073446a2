#pragma once
// Sizes and places of the window are designed in twips (1/1440 inch); 15
// twips make one pixel at 96 dots per inch. Conversions use the logical DPI
// of the screen the window is on.
#include <QtGlobal>

namespace velmora {

inline int twipsToPixels(int twips, qreal dpi)
{
    return qRound(twips * dpi / 1440.0);
}

inline int pixelsToTwips(int pixels, qreal dpi)
{
    return qRound(pixels * 1440.0 / dpi);
}

} // namespace velmora
