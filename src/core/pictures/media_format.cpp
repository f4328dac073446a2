#include "core/pictures/media_format.h"

#include <cstdint>

#include "core/pictures/mag_header.h"

namespace velmora {

namespace {

std::uint32_t le32(std::string_view b, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

std::uint16_t le16(std::string_view b, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

bool startsWith(std::string_view b, std::string_view prefix) { return b.substr(0, prefix.size()) == prefix; }

// A Windows bitmap: "BM", an info header of a known size, a size, and a bit
// depth and compression the readers know.
bool isBmp(std::string_view b)
{
    if (b.size() < 30 || !startsWith(b, "BM"))
        return false;
    const auto header = le32(b, 14);
    if (header == 12)   // OS/2 core header: 16-bit sizes
        return le16(b, 18) > 0 && le16(b, 20) > 0;
    if (header < 40 || b.size() < 34)
        return false;
    const auto width = static_cast<std::int32_t>(le32(b, 18));
    const auto height = static_cast<std::int32_t>(le32(b, 22));
    const auto bits = le16(b, 28);
    const auto compression = le32(b, 30);
    const bool knownBits = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    return width > 0 && height != 0 && knownBits && compression <= 3;
}

bool isPicture(std::string_view b)
{
    return isBmp(b) || startsWith(b, "\xFF\xD8\xFF") || startsWith(b, "\x89PNG\r\n\x1A\n") ||
           startsWith(b, "GIF87a") || startsWith(b, "GIF89a") || readMagSize(b).has_value();
}

// RIFF WAVE whose "fmt " chunk (found among the first chunks) is PCM or
// IEEE float.
bool isWave(std::string_view b)
{
    if (b.size() < 12 || !startsWith(b, "RIFF") || b.substr(8, 4) != "WAVE")
        return false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const auto size = le32(b, at + 4);
        if (b.substr(at, 4) == "fmt ") {
            if (at + 10 > b.size())
                return false;
            const auto format = le16(b, at + 8);
            return format == 1 || format == 3 || format == 0xFFFE;
        }
        at += 8 + static_cast<std::size_t>(size) + (size & 1);
    }
    return false;
}

bool isMidi(std::string_view b)
{
    if (startsWith(b, "MThd"))
        return b.size() >= 14;
    // An RMID file wraps a standard MIDI file in RIFF.
    return b.size() >= 24 && startsWith(b, "RIFF") && b.substr(8, 4) == "RMID" && b.find("MThd") != std::string_view::npos;
}

} // namespace

bool decodableMedia(MediaKind kind, std::string_view head)
{
    return kind == MediaKind::Picture ? isPicture(head) : isWave(head) || isMidi(head);
}

} // namespace velmora
