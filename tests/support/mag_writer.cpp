/*
 * Turns a picture's colour numbers into a complete MAG file held in a string. The pixels are first
 * packed into padded lines, and these are then coded as two flag streams and one pixel stream,
 * where a pair of bytes seen earlier is replaced by a reference to it. The header records where
 * each stream starts and how long some of them are, so it can be built only after the coding. The
 * parts are joined last, in the same order that the header's offsets assume.
 */
#include "mag_writer.h"

#include "core/pictures/mag_image.h"

namespace velmora {
namespace {

constexpr std::size_t HeaderSize = 32;
constexpr unsigned char Mode256Colours = 0x80;

// Stores the low byte first, over bytes that must already exist: 640 (0x280) becomes 0x80, 0x02.
void putWord(std::string& bytes, std::size_t at, std::size_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void putDword(std::string& bytes, std::size_t at, std::size_t value)
{
    putWord(bytes, at, value & 0xFFFF);
    putWord(bytes, at + 2, value >> 16);
}

// The picture's colour numbers as the lines of bytes the format stores: each
// line widened to whole flag bytes (four pixel bytes), the widening colour 0.
struct Lines {
    int lineBytes = 0;
    std::vector<unsigned char> bytes;

    unsigned char at(int y, int x) const { return bytes[static_cast<std::size_t>(y * lineBytes + x)]; }
};

Lines linesOf(const MagPicture& picture)
{
    int pixelsPerByte = picture.colours256 ? 1 : 2;
    int align = 4 * pixelsPerByte;
    // Both edges are rounded outwards to whole flag bytes. With startX 5 and width 10, 16 colours
    // align to 8 pixels and give 0 to 16, or 8 bytes a line; 256 colours align to 4 and give 4 to
    // 16, or 12 bytes.
    int left = picture.startX / align * align;
    int right = (picture.startX + picture.width - 1) / align * align + align;
    Lines lines;
    lines.lineBytes = (right - left) / pixelsPerByte;
    lines.bytes.assign(static_cast<std::size_t>(lines.lineBytes * picture.height), 0);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            int column = picture.startX - left + x;
            unsigned index = picture.indices[static_cast<std::size_t>(y * picture.width + x)];
            auto& byte = lines.bytes[static_cast<std::size_t>(y * lines.lineBytes + column / pixelsPerByte)];
            // In 16 colours two pixels share a byte, the left one in the high half: 3 then 10
            // gives 0x3A. The OR keeps the half already written, and relies on the bytes starting
            // at 0.
            byte = static_cast<unsigned char>(pixelsPerByte == 1 ? index
                                              : column % 2 == 0 ? byte | (index << 4) : byte | index);
        }
    }
    return lines;
}

// The flag for the unit at byte x of line y: the first copy place that holds
// the same two bytes, or 0.
int flagFor(const Lines& lines, int y, int x)
{
    // Flag 0 means "written out", so the search starts at 1, and the lowest matching flag wins.
    // Places left of or above the picture are passed over.
    for (int flag = 1; flag < 16; ++flag) {
        int fromX = x - MagCopyOffsets[flag].unitsLeft * 2;
        int fromY = y - MagCopyOffsets[flag].linesUp;
        if (fromX >= 0 && fromY >= 0 && lines.at(fromY, fromX) == lines.at(y, x)
            && lines.at(fromY, fromX + 1) == lines.at(y, x + 1))
            return flag;
    }
    return 0;
}

struct Streams {
    std::string flagA;
    std::string flagB;
    std::string pixels;
};

Streams encode(const Lines& lines, int height, MagFlagCounts& counts)
{
    Streams streams;
    // Holds the flags of the line above, one byte for every four bytes of a line. The first line
    // is compared with zeros.
    std::vector<unsigned char> previous(static_cast<std::size_t>(lines.lineBytes / 4), 0);
    // Runs on across line ends: with three flag bytes a line, the fourth bit of flagA already
    // belongs to the second line.
    int bit = 0;
    for (int y = 0; y < height; ++y) {
        for (std::size_t i = 0; i < previous.size(); ++i) {
            unsigned char flags = 0;
            for (int half = 0; half < 2; ++half) {
                int x = static_cast<int>(i) * 4 + half * 2;
                int flag = flagFor(lines, y, x);
                // Adds to what the caller passed in, so counts reused for several pictures add up.
                ++counts[static_cast<std::size_t>(flag)];
                flags = static_cast<unsigned char>(flags | (flag << (half == 0 ? 4 : 0)));
                if (flag == 0) {
                    streams.pixels += static_cast<char>(lines.at(y, x));
                    streams.pixels += static_cast<char>(lines.at(y, x + 1));
                }
            }
            if (bit % 8 == 0)
                streams.flagA += '\0';
            // Only differences are stored: 0x12 below 0x10 sets a bit in flagA, highest bit first,
            // and puts 0x02 in flagB. An equal byte costs just a 0 bit.
            unsigned char changed = flags ^ previous[i];
            if (changed != 0) {
                streams.flagA.back() = static_cast<char>(streams.flagA.back() | (0x80 >> (bit % 8)));
                streams.flagB += static_cast<char>(changed);
            }
            previous[i] = flags;
            ++bit;
        }
    }
    return streams;
}

std::string paletteBytes(const MagPicture& picture)
{
    std::string bytes(picture.colours256 ? 256 * 3 : 16 * 3, '\0');
    // Colours beyond the mode's limit are dropped, and missing ones keep the zeros they started
    // with.
    for (std::size_t i = 0; i < picture.palette.size() && i * 3 < bytes.size(); ++i) {
        bytes[i * 3] = static_cast<char>(picture.palette[i][1]);       // green, red, blue
        bytes[i * 3 + 1] = static_cast<char>(picture.palette[i][0]);
        bytes[i * 3 + 2] = static_cast<char>(picture.palette[i][2]);
    }
    return bytes;
}

std::string header(const MagPicture& picture, std::size_t paletteSize, const Streams& streams)
{
    std::string bytes(HeaderSize, '\0');
    bytes[3] = static_cast<char>(picture.colours256 ? Mode256Colours : 0);
    putWord(bytes, 4, static_cast<std::size_t>(picture.startX));
    putWord(bytes, 6, static_cast<std::size_t>(picture.startY));
    // The far corner is inclusive: startX 5 with width 10 is stored as 14.
    putWord(bytes, 8, static_cast<std::size_t>(picture.startX + picture.width - 1));
    putWord(bytes, 10, static_cast<std::size_t>(picture.startY + picture.height - 1));
    // Offsets count from the start of the header, so the length of the comment before it does not
    // change them. In 16 colours flagA starts at 32 + 48 = 80.
    std::size_t flagA = HeaderSize + paletteSize;
    std::size_t flagB = flagA + streams.flagA.size();
    std::size_t pixels = flagB + streams.flagB.size();
    putDword(bytes, 12, flagA);
    putDword(bytes, 16, flagB);
    putDword(bytes, 20, streams.flagB.size());
    putDword(bytes, 24, pixels);
    putDword(bytes, 28, streams.pixels.size());
    return bytes;
}

} // namespace

std::string writeMag(const MagPicture& picture, MagFlagCounts* counts)
{
    MagFlagCounts ignored{};
    Streams streams = encode(linesOf(picture), picture.height, counts ? *counts : ignored);
    std::string palette = paletteBytes(picture);
    std::string userName(18, ' ');
    // The 0x1A byte ends the comment and the header follows at once, so the comment must not
    // contain that byte.
    return "MAKI02  VLMR" + userName + picture.comment + '\x1A' + header(picture, palette.size(), streams)
           + palette + streams.flagA + streams.flagB + streams.pixels;
}

} // namespace velmora
