/*
 * Measures and paints a line of script text, and turns a canvas into a QImage. Drawing first
 * measures the text, renders it on a scratch image of that size, then copies the shape pixel by
 * pixel in the wanted colour.
 */
#include "ui/play/play_text_drawing.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/play/play_host.h"

namespace velmora {

player::Size playTextExtent(PlayFonts& fonts, std::string_view text, const player::FontSpec& font)
{
    QFontMetrics metrics(fonts.font(font));
    return player::Size{metrics.horizontalAdvance(playText(text)), metrics.height()};
}

void drawPlayText(player::Canvas& canvas, PlayFonts& fonts, int x, int y, std::string_view text,
                  const player::FontSpec& font, player::Rgb colour)
{
    player::Size extent = playTextExtent(fonts, text, font);
    // Text without width ends here, since a QImage with a zero side is null and cannot be painted
    // on.
    if (extent.width <= 0 || extent.height <= 0)
        return;
    // Unsmoothed glyphs on a clear image: every pixel they touch takes the colour.
    QImage glyphs(extent.width, extent.height, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels; without this the alpha test below would read
    // leftovers as glyphs.
    glyphs.fill(Qt::transparent);
    QPainter painter(&glyphs);
    QFont qfont = fonts.font(font);
    painter.setFont(qfont);
    painter.setPen(Qt::black);
    // drawText places the baseline, so an ascent of 12 puts it at row 12 and the line's top at row
    // 0.
    painter.drawText(QPoint(0, QFontMetrics(qfont).ascent()), playText(text));
    painter.end();
    for (int gy = 0; gy < glyphs.height(); ++gy) {
        auto line = reinterpret_cast<const QRgb*>(glyphs.constScanLine(gy));
        for (int gx = 0; gx < glyphs.width(); ++gx)
            if (qAlpha(line[gx]) > 0)
                canvas.setPixel(x + gx, y + gy, colour);
    }
}

QImage canvasImage(const player::Canvas& canvas)
{
    QImage image(canvas.size().width, canvas.size().height, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            player::Rgb c = canvas.pixel(x, y);
            line[x] = qRgb(c.r, c.g, c.b);
        }
    }
    return image;
}

} // namespace velmora
