#include "player/screen_host.h"


namespace velmora::player {

ScreenHost::ScreenHost(Decode decode) : decoded_(std::make_shared<DecodedPictures>())
{
    // The cache is keyed by name and checked against the bytes, so a picture
    // the author replaced on disk is decoded again.
    setPictureDecoder([cache = decoded_, decode = std::move(decode)](std::string_view file, std::string_view bytes) -> std::optional<Canvas> {
        auto it = cache->find(file);
        if (it != cache->end() && it->second.bytes == bytes)
            return it->second.picture;
        // A bound on what is kept: a game rarely shows more pictures than this in a stretch.
        if (cache->size() >= 32)
            cache->clear();
        Decoded entry{std::string(bytes), decode(bytes)};
        auto picture = entry.picture;
        (*cache)[std::string(file)] = std::move(entry);
        return picture;
    });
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
