#pragma once
// measurePicture: the size in pixels of a picture file, for the background
// image and character lines.
#include <QString>
#include <optional>

#include "core/grammar/insertion_picture.h"

namespace velmora {

// The picture's own width and height in pixels. Every format that Qt's image
// readers know is read (BMP, JPEG, PNG, GIF…), and MAG pictures by their
// header. Nothing for an empty path, a file that cannot be read or a picture
// without pixels.
std::optional<insertion::PictureSize> measurePicture(const QString& path);

} // namespace velmora
