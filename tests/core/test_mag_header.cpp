/*
 * Checks that readMagSize gets a picture's size from the file head alone and refuses heads that
 * are damaged or foreign. magHead builds such heads by hand with no palette or pixel data behind
 * them. The last test instead runs complete files from writeMag through both readMagSize and
 * decodeMag, so the quick reader and the full decoder cannot drift apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/pictures/mag_header.h"
#include "core/pictures/mag_image.h"
#include "../support/mag_writer.h"

using namespace velmora;

namespace {

// Stores the low 16 bits of value, low byte first. Both at and at + 1 must already lie inside
// bytes, since nothing is appended.
void putWord(std::string& bytes, std::size_t at, int value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// A MAG file head: signature, machine code, user name, comment, 0x1A, header.
std::string magHead(int startX, int startY, int endX, int endY, std::string comment = "a comment")
{
    // Signature and machine code take 12 bytes and the blank user name 18, so the comment starts
    // at byte 30. The header starts right after 0x1A, so its place depends on the length of the
    // comment.
    std::string bytes = "MAKI02  PC98" + std::string(18, ' ') + comment + '\x1A';
    std::size_t header = bytes.size();
    bytes += std::string(32, '\0');
    putWord(bytes, header + 4, startX);
    putWord(bytes, header + 6, startY);
    putWord(bytes, header + 8, endX);
    putWord(bytes, header + 10, endY);
    return bytes;
}

TEST(MagHeader, SizeFromTheCornersOfTheHeader)
{
    // Both corners belong to the picture, so the width is 639 - 0 + 1 = 640.
    auto size = readMagSize(magHead(0, 0, 639, 399));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 640);
    EXPECT_EQ(size->height, 400);
    // An empty comment puts 0x1A directly after the user name. The start corner counts too: 327 -
    // 8 + 1 = 320 and 255 - 16 + 1 = 240.
    size = readMagSize(magHead(8, 16, 327, 255, ""));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 320);
    EXPECT_EQ(size->height, 240);
    size = readMagSize(magHead(0, 0, 1279, 0));   // words are little-endian, high byte used
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 1280);
    EXPECT_EQ(size->height, 1);
}

TEST(MagHeader, RefusesWhatIsNoMagHeader)
{
    std::string good = magHead(0, 0, 9, 9);
    EXPECT_FALSE(readMagSize(""));
    EXPECT_FALSE(readMagSize("MAKI01  " + good.substr(8)));
    EXPECT_FALSE(readMagSize(good.substr(0, good.size() - 1)));          // header cut short
    EXPECT_FALSE(readMagSize("MAKI02  no end of comment"));
    EXPECT_FALSE(readMagSize(magHead(10, 0, 9, 9)));                     // end before start
    EXPECT_FALSE(readMagSize(magHead(0, 10, 9, 9)));
    EXPECT_FALSE(readMagSize("BM" + good));
}

TEST(MagHeader, AgreesWithTheDecoderOnWrittenFiles)
{
    struct Case {
        int width, height, startX, startY;
        bool colours256;
    };
    // Starts such as 3 and 17 are not multiples of 8, so the decoder has to cut widened lines back
    // to the width the header gives.
    const Case cases[] = {{13, 7, 0, 0, false}, {640, 400, 0, 0, false}, {5, 3, 3, 9, true}, {9, 2, 17, 0, false}};
    for (const Case& c : cases) {
        MagPicture picture;
        picture.width = c.width;
        picture.height = c.height;
        picture.startX = c.startX;
        picture.startY = c.startY;
        picture.colours256 = c.colours256;
        picture.indices.assign(static_cast<std::size_t>(c.width * c.height), 1);
        const std::string bytes = writeMag(picture);
        auto size = readMagSize(bytes);
        auto image = decodeMag(bytes);
        ASSERT_TRUE(size && image);
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
        EXPECT_EQ(image->width, size->width);
        EXPECT_EQ(image->height, size->height);
    }
}

} // namespace
