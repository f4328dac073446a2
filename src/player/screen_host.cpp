/*
 * Notes which surface is on view and which picture loaded last, after HeadlessHost has done the
 * work itself.
 */
#include "player/screen_host.h"

namespace velmora::player {

ScreenHost::ScreenHost(Decode decode)
{
    setPictureDecoder(std::move(decode));
}

void ScreenHost::createSurface(int id, Size size, SurfaceKind kind)
{
    HeadlessHost::createSurface(id, size, kind);
    if (kind != SurfaceKind::Buffer)
        screenId_ = id;
}

void ScreenHost::showSurface(int id, int mode)
{
    HeadlessHost::showSurface(id, mode);
    // A mode of 0 or less, or an id without a surface, keeps the earlier screenId_.
    if (mode > 0 && surface(id))
        screenId_ = id;
}

std::optional<Size> ScreenHost::loadPicture(int id, std::string_view file, int mode, int x, int y)
{
    auto size = HeadlessHost::loadPicture(id, file, mode, x, y);
    if (size)
        lastPicture_ = std::string(file);
    return size;
}

} // namespace velmora::player
