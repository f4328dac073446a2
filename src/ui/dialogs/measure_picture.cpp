#include "ui/dialogs/measure_picture.h"

#include <QFile>
#include <QImageReader>

#include "core/pictures/mag_header.h"

namespace velmora {
namespace {

// A MAG header sits in the first few hundred bytes (signature, names, comment);
// a comment longer than this is not worth reading a whole file for.
constexpr qint64 MagHeadLimit = 64 * 1024;

std::optional<insertion::PictureSize> magSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(MagHeadLimit);
    return readMagSize(std::string_view(head.constData(), static_cast<std::size_t>(head.size())));
}

std::optional<insertion::PictureSize> imageSize(const QString& path)
{
    QImageReader reader(path);
    if (!reader.canRead())
        return std::nullopt;
    QSize size = reader.size();
    if (!size.isValid()) {
        // Some readers only know the size after decoding.
        size = reader.read().size();
    }
    if (size.isEmpty())
        return std::nullopt;
    return insertion::PictureSize{size.width(), size.height()};
}

} // namespace

std::optional<insertion::PictureSize> measurePicture(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    if (auto size = imageSize(path))
        return size;
    auto size = magSize(path);
    if (size && (size->width <= 0 || size->height <= 0))
        return std::nullopt;
    return size;
}

} // namespace velmora
