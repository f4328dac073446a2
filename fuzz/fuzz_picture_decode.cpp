// Pictures of the game folder for the headless screen: any bytes must be
// either decoded into a picture within the size limit, or refused; a decoded
// picture survives a PNG round trip unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "player/picture_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora::player;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto picture = decodePicture(bytes);
    if (!picture)
        return 0;
    const Size s = picture->size();
    if (s.width <= 0 || s.height <= 0 || s.width > kMaxPictureSide || s.height > kMaxPictureSide)
        std::abort();
    if (s.width * s.height <= 256 * 256) {
        const auto back = decodePicture(encodePng(*picture));
        if (!back || !(*back == *picture))
            std::abort();
    }
    return 0;
}
