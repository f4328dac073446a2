// MAG pictures come from the author's game folder: any bytes must be either
// decoded into a picture of the size the header gives, or refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/pictures/mag_header.h"
#include "core/pictures/mag_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    velmora::MagError error = velmora::MagError::None;
    const auto image = velmora::decodeMag(bytes, &error);
    if (!image)
        return 0;
    if (image->width <= 0 || image->height <= 0 ||
        image->pixels.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height))
        std::abort();
    return 0;
}
