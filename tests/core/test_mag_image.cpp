/*
 * Checks decodeMag against a small file whose bytes are worked out by hand, and against pictures
 * that writeMag encodes. The hand-made file pins down the format itself, while the round trips
 * cover sizes, start columns and both palette sizes. Palettes come from colour() in all of them,
 * so rgb32 can turn an expected colour number straight into a pixel. The later tests cut, corrupt
 * or randomly damage good files and expect a refusal or a consistent picture.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/pictures/mag_image.h"
#include "../support/mag_writer.h"

using namespace velmora;

namespace {

void putWord(std::string& bytes, std::size_t at, int value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Writes the low word first, so four bytes from at must already exist.
void putDword(std::string& bytes, std::size_t at, int value)
{
    putWord(bytes, at, value & 0xFFFF);
    putWord(bytes, at + 2, value >> 16);
}

// Colour i of the test palettes, distinct in every channel.
std::array<std::uint8_t, 3> colour(int i)
{
    // i * 7 is cut to a byte, so colour 37 gets 259 - 256 = 3. As 7 is odd, no two of the 256
    // colours share a value there.
    return {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 7)};
}

// Gives the pixel as opaque 0xAARRGGBB: colour 1 is {1, 254, 7}, thus 0xFF01FE07.
std::uint32_t rgb32(int i)
{
    auto c = colour(i);
    return 0xFF000000u | (c[0] << 16) | (c[1] << 8) | c[2];
}

// A 16-colour file put together by hand, 8 pixels wide and 3 lines high:
//   line 0: flags 0x01 (unit 0 from the data, unit 1 copied from one unit left)
//   line 1: flags 0x04 (unit 0 from the data, unit 1 from the line above), XOR 0x05
//   line 2: the same flags as line 1, so its flag A bit is 0
std::string handMadeFile(int startX, int endX)
{
    std::string bytes = "MAKI02  TEST" + std::string(18, ' ') + "hand made\x1A";
    std::size_t header = bytes.size();
    bytes += std::string(32, '\0');
    putWord(bytes, header + 4, startX);
    putWord(bytes, header + 8, endX);
    putWord(bytes, header + 10, 2);
    for (int i = 0; i < 16; ++i) {
        auto c = colour(i);
        // The palette is stored as green, red, blue, while colour() gives red, green, blue.
        bytes += {static_cast<char>(c[1]), static_cast<char>(c[0]), static_cast<char>(c[2])};
    }
    // Stream offsets count from the start of the header, not of the file. Here flag A lies at 32 +
    // 48 = 80, after the header and 16 palette entries.
    int flagA = static_cast<int>(bytes.size() - header);
    bytes += '\xC0';
    int flagB = flagA + 1;
    bytes += "\x01\x05";
    int pixels = flagB + 2;
    // Two bytes per line fill unit 0 with four pixels, high half first: 0x12 0x34 gives colours 1,
    // 2, 3, 4.
    bytes += "\x12\x34\x56\x78\x9A\xBC";
    putDword(bytes, header + 12, flagA);
    putDword(bytes, header + 16, flagB);
    putDword(bytes, header + 20, 2);
    putDword(bytes, header + 24, pixels);
    putDword(bytes, header + 28, 6);
    return bytes;
}

std::vector<std::uint32_t> rgbRows(const std::vector<std::vector<int>>& rows)
{
    std::vector<std::uint32_t> pixels;
    for (const auto& row : rows)
        for (int index : row)
            pixels.push_back(rgb32(index));
    return pixels;
}

TEST(MagImage, DecodesAHandMadeFile)
{
    // Starting from an error value shows that a successful decode sets None itself.
    MagError error = MagError::NotMag;
    auto image = decodeMag(handMadeFile(0, 7), &error);
    ASSERT_TRUE(image);
    EXPECT_EQ(error, MagError::None);
    EXPECT_EQ(image->width, 8);
    EXPECT_EQ(image->height, 3);
    EXPECT_EQ(image->pixels, rgbRows({{1, 2, 3, 4, 1, 2, 3, 4},
                                      {5, 6, 7, 8, 1, 2, 3, 4},
                                      {9, 10, 11, 12, 1, 2, 3, 4}}));
}

TEST(MagImage, CutsTheWidenedLinesBackToTheCorners)
{
    auto image = decodeMag(handMadeFile(2, 6));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 5);
    EXPECT_EQ(image->pixels, rgbRows({{3, 4, 1, 2, 3}, {7, 8, 1, 2, 3}, {11, 12, 1, 2, 3}}));
}

// Colour numbers of the round-trip pictures: each kind gives the encoder other copies to find.
enum class Pattern { Noise, FewColours, Stripes, Blocks, Gradient };

// Gives a colour number below colours. Noise, FewColours and Blocks draw from random once per
// pixel, so the order in which pixels are asked for is part of the result.
std::uint8_t patternIndex(Pattern pattern, int x, int y, int colours, std::mt19937& random)
{
    switch (pattern) {
    case Pattern::Noise: return static_cast<std::uint8_t>(random() % colours);
    case Pattern::FewColours: return static_cast<std::uint8_t>(random() % 2 == 0 ? 0 : colours - 1);
    case Pattern::Stripes: return static_cast<std::uint8_t>((y / 3 + x / 5) % colours);
    // Tiles of 8 by 16 pixels share a colour, and about one pixel in 23 is moved on by one to
    // break up the copies.
    case Pattern::Blocks: return static_cast<std::uint8_t>(((x / 8) * 3 + (y / 16) * 5 + (random() % 23 == 0)) % colours);
    case Pattern::Gradient: return static_cast<std::uint8_t>((x + y) % colours);
    }
    return 0;
}

// Equal arguments give an equal picture, because the generator is seeded here and the pixels are
// filled row by row. The tests rely on this to build the same pictures again.
MagPicture makePicture(bool colours256, int width, int height, int startX, Pattern pattern, unsigned seed)
{
    MagPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colours256 = colours256;
    picture.startX = startX;
    picture.startY = 5;
    picture.comment = "round trip";
    int colours = colours256 ? 256 : 16;
    for (int i = 0; i < colours; ++i)
        picture.palette.push_back(colour(i));
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.indices.push_back(patternIndex(pattern, x, y, colours, random));
    return picture;
}

// Holds only for pictures whose palette comes from colour(), as makePicture fills it.
std::vector<std::uint32_t> expectedPixels(const MagPicture& picture)
{
    std::vector<std::uint32_t> pixels;
    for (auto index : picture.indices)
        pixels.push_back(rgb32(index));
    return pixels;
}

struct RoundTrip {
    bool colours256;
    int width;
    int height;
    int startX;
    Pattern pattern;
};

// The seed of each picture is its place in this table, counted from 1. Adding or moving an entry
// changes the noise of those after it, and with it the copies that get used.
const RoundTrip RoundTrips[] = {
    {false, 1, 1, 0, Pattern::Noise},
    {false, 13, 7, 0, Pattern::Noise},          // odd width: the line is widened to 16 pixels
    {false, 13, 7, 3, Pattern::Stripes},        // start inside a flag byte
    {false, 640, 40, 0, Pattern::FewColours},
    {false, 99, 70, 7, Pattern::Blocks},
    {false, 64, 33, 0, Pattern::Gradient},
    {true, 1, 1, 0, Pattern::Noise},
    {true, 7, 9, 1, Pattern::Noise},
    {true, 321, 50, 2, Pattern::FewColours},
    {true, 77, 70, 0, Pattern::Blocks},
    {true, 256, 20, 0, Pattern::Gradient},
    {true, 30, 40, 5, Pattern::Stripes},
};

TEST(MagImage, DecodesWhatTheWriterWrites)
{
    unsigned seed = 1;
    for (const auto& trip : RoundTrips) {
        SCOPED_TRACE(testing::Message() << (trip.colours256 ? "256" : "16") << " colours, " << trip.width
                                        << "x" << trip.height << " at x " << trip.startX);
        MagPicture picture = makePicture(trip.colours256, trip.width, trip.height, trip.startX, trip.pattern, seed++);
        MagError error = MagError::NotMag;
        auto image = decodeMag(writeMag(picture), &error);
        ASSERT_TRUE(image);
        EXPECT_EQ(error, MagError::None);
        EXPECT_EQ(image->width, trip.width);
        EXPECT_EQ(image->height, trip.height);
        EXPECT_EQ(image->pixels, expectedPixels(picture));
    }
}

// The round trips above are only worth something if they go through every kind of copy.
TEST(MagImage, RoundTripPicturesUseEveryFlag)
{
    // One set of counts serves the whole table, as no single picture has to use every flag. The
    // seeds start at 1 again, so these are the pictures of the test above.
    MagFlagCounts counts{};
    unsigned seed = 1;
    for (const auto& trip : RoundTrips)
        writeMag(makePicture(trip.colours256, trip.width, trip.height, trip.startX, trip.pattern, seed++), &counts);
    for (std::size_t flag = 0; flag < counts.size(); ++flag)
        EXPECT_GT(counts[flag], 0) << "flag " << flag;
}

TEST(MagImage, RefusesEveryCutOfAFile)
{
    for (bool colours256 : {false, true}) {
        std::string file = writeMag(makePicture(colours256, 21, 19, 1, Pattern::Blocks, 7));
        // Runs through every shorter length from 0 to one byte less than the whole, so the file
        // may have no spare byte at its end.
        for (std::size_t size = 0; size < file.size(); ++size)
            EXPECT_FALSE(decodeMag(std::string_view(file).substr(0, size))) << "cut at " << size;
    }
}

// Offsets of the header fields after the comment end of a file the writer wrote.
std::size_t headerOf(const std::string& file)
{
    // Takes the first 0x1A, so neither the user name nor the comment may hold one. With none at
    // all, npos + 1 wraps to 0.
    return file.find('\x1A') + 1;
}

// One kind of damage and the error it must give. The lambdas capture nothing, so they convert to
// plain function pointers.
struct Corruption {
    const char* what;
    void (*apply)(std::string& file);
    MagError error;
};

// Each entry is applied to the hand-made file, which has 89 bytes from its header on. The palette
// cut leaves 40 of them, only 8 of the 48 palette bytes. An end line of 400 asks for 401 flag A
// bits where one byte holds 8.
const Corruption Corruptions[] = {
    {"signature", [](std::string& f) { f[5] = '1'; }, MagError::NotMag},
    {"no end of comment", [](std::string& f) { f = f.substr(0, headerOf(f) - 1); }, MagError::NotMag},
    {"end before start", [](std::string& f) { putWord(f, headerOf(f) + 8, 0); putWord(f, headerOf(f) + 4, 9); },
     MagError::NotMag},
    {"too large", [](std::string& f) { putWord(f, headerOf(f) + 8, 65535); putWord(f, headerOf(f) + 10, 65535); },
     MagError::TooLarge},
    {"palette cut", [](std::string& f) { f = f.substr(0, headerOf(f) + 40); }, MagError::PaletteCut},
    {"flag A beyond the end", [](std::string& f) { putDword(f, headerOf(f) + 12, 0x7FFFFFFF); },
     MagError::StreamOutsideFile},
    {"pixels beyond the end", [](std::string& f) { putDword(f, headerOf(f) + 24, static_cast<int>(f.size())); },
     MagError::StreamOutsideFile},
    {"flag B too short", [](std::string& f) { putDword(f, headerOf(f) + 20, 1); }, MagError::StreamCut},
    {"pixel data too short", [](std::string& f) { putDword(f, headerOf(f) + 28, 3); }, MagError::StreamCut},
    {"taller than its flags", [](std::string& f) { putWord(f, headerOf(f) + 10, 400); }, MagError::StreamCut},
    // The first flag byte of the hand-made file is 0x01; 0x41 copies unit 0 from above line 0.
    {"copy above the first line",
     [](std::string& f) { f[headerOf(f) + 32 + 48 + 1] = '\x41'; },
     MagError::CopyOutsidePicture},
};

TEST(MagImage, RefusesCorruptFilesWithTheirReason)
{
    std::string good = handMadeFile(0, 7);
    // The file must decode undamaged, or the refusals below would prove nothing about the damage.
    ASSERT_TRUE(decodeMag(good));
    for (const auto& corruption : Corruptions) {
        std::string file = good;
        corruption.apply(file);
        // Starts at None, so the expected reason must come from the decoder.
        MagError error = MagError::None;
        EXPECT_FALSE(decodeMag(file, &error)) << corruption.what;
        EXPECT_EQ(error, corruption.error) << corruption.what;
    }
}

TEST(MagImage, SurvivesRandomDamage)
{
    std::string good = writeMag(makePicture(true, 37, 23, 3, Pattern::Blocks, 11));
    std::mt19937 random(5);
    // Fixed seeds repeat the same 3000 damaged files in each run. Damage to colours or pixels can
    // still decode, so success is allowed, but the pixel count must then fit the size.
    for (int round = 0; round < 3000; ++round) {
        std::string file = good;
        for (int flips = 1 + static_cast<int>(random() % 4); flips > 0; --flips)
            file[random() % file.size()] = static_cast<char>(random());
        auto image = decodeMag(file);
        if (image) {
            EXPECT_EQ(image->pixels.size(), static_cast<std::size_t>(image->width) * image->height);
        }
    }
}

} // namespace
