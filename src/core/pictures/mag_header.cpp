/*
 * Reads a MAG picture's size from its first bytes by checking the signature, skipping the comment
 * and subtracting the corners.
 */
#include "core/pictures/mag_header.h"

namespace velmora {
namespace {

constexpr std::string_view Signature = "MAKI02";
constexpr std::size_t CommentStart = 8;     // after "MAKI02" and two spaces
constexpr std::size_t HeaderSize = 32;
constexpr std::size_t StartXOffset = 4;     // then start y, end x, end y
constexpr char CommentEnd = 0x1A;

int word(std::string_view bytes, std::size_t at)
{
    // Goes through unsigned char, since a byte from 0x80 up would become negative where char is
    // signed.
    auto byte = [&](std::size_t i) { return static_cast<int>(static_cast<unsigned char>(bytes[i])); };
    return byte(at) | (byte(at + 1) << 8);
}

} // namespace

std::optional<insertion::PictureSize> readMagSize(std::string_view bytes)
{
    if (bytes.substr(0, Signature.size()) != Signature || bytes.size() < CommentStart)
        return std::nullopt;
    std::size_t commentEnd = bytes.find(CommentEnd, CommentStart);
    if (commentEnd == std::string_view::npos)
        return std::nullopt;
    std::string_view header = bytes.substr(commentEnd + 1);
    // Guarantees that word can read the corners without a bounds check of its own.
    if (header.size() < HeaderSize)
        return std::nullopt;
    int startX = word(header, StartXOffset);
    int startY = word(header, StartXOffset + 2);
    int endX = word(header, StartXOffset + 4);
    int endY = word(header, StartXOffset + 6);
    if (endX < startX || endY < startY)
        return std::nullopt;
    // Both corners belong to the picture, so x from 0 to 639 is 640 pixels wide.
    return insertion::PictureSize{endX - startX + 1, endY - startY + 1};
}

} // namespace velmora
