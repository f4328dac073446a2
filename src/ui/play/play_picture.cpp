/*
 * Turns the bytes of a picture file into a canvas, through the MAG decoder when they begin with
 * its signature and through QImage otherwise, copying pixel by pixel without alpha.
 */
#include "ui/play/play_picture.h"

#include <QImage>

#include "core/pictures/mag_image.h"

namespace velmora {
namespace {

player::Rgb rgbOf(QRgb pixel)
{
    return player::Rgb{static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                       static_cast<std::uint8_t>(qBlue(pixel))};
}

std::optional<player::Canvas> fromMag(std::string_view bytes)
{
    auto image = decodeMag(bytes);
    if (!image)
        return std::nullopt;
    player::Canvas canvas(player::Size{image->width, image->height});
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            canvas.setPixel(x, y, rgbOf(image->pixels[static_cast<std::size_t>(y * image->width + x)]));
    return canvas;
}

} // namespace

std::optional<player::Canvas> decodePlayPicture(std::string_view bytes)
{
    // Input shorter than six bytes just fails the comparison, as substr cuts to what is there.
    if (bytes.substr(0, 6) == "MAKI02")
        return fromMag(bytes);
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())))
        return std::nullopt;
    // The row cast below needs 32-bit pixels; palette or 24-bit rows would be misread.
    image = image.convertToFormat(QImage::Format_RGB32);
    player::Canvas canvas(player::Size{image.width(), image.height()});
    for (int y = 0; y < image.height(); ++y) {
        auto line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            canvas.setPixel(x, y, rgbOf(line[x]));
    }
    return canvas;
}

} // namespace velmora
