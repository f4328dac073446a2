#include "player/engine_text_width.h"

#include "core/text/cp932.h"
#include "player/headless_host.h"

namespace velmora::player {

int engineTextWidth(std::u16string_view text, std::u16string_view face, int size, int style)
{
    HeadlessHost host;   // a few small allocations; its metrics hold no state
    std::string bytes;
    std::string faceBytes;
    encodeCp932(text, bytes);
    encodeCp932(face, faceBytes);
    return host.textExtent(bytes, FontSpec{faceBytes, size, style}).width;
}

} // namespace velmora::player
