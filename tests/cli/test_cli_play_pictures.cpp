// velmora-cli play names a picture it cannot read, with its page and line,
// as shot does for the same files; a sound picture plays on.
#include <gtest/gtest.h>

#include "../player/screen_fixture.h"
#include "cli_runner.h"
#include "../support/mag_writer.h"
#include "player/picture_codec.h"

namespace velmora::testing {
namespace {

namespace pt = player::testing;

// Every pixel uses palette entry 1. The index count must equal width times height, here 16 x 8 =
// 128.
std::string magBytes()
{
    MagPicture mag;
    mag.width = 16;
    mag.height = 8;
    mag.palette = {{0, 0, 0}, {200, 30, 30}};
    mag.indices.assign(16 * 8, 1);
    return writeMag(mag);
}

// A PNG signature and header for a 30000 x 30000 picture, and nothing after.
std::string hugePngHeader()
{
    std::string png = player::encodePng(player::Canvas(player::Size{1, 1}));
    // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, CRC 4), 33
    // together. Width starts at byte 16 and height at byte 20.
    png = png.substr(0, 33);   // signature, IHDR and its CRC
    // Big-endian 0x7530 is 30000. The explicit length is needed because the literal starts with a
    // zero byte and would otherwise give an empty string.
    const std::string side("\x00\x00\x75\x30", 4);
    png.replace(16, 4, side);
    png.replace(20, 4, side);
    return png;
}

class CliPlayPictures : public CliScratchTest {
protected:
    CliRun play(const std::string& file)
    {
        writeBytes(dir_ / "game.ssf", scenarioBytes({u"前\r\n***背景画像：" + std::u16string(file.begin(), file.end()) +
                                                     u"；640X480***\r\n後"}));
        return run({"play", "game.ssf"});
    }
};

TEST_F(CliPlayPictures, ABrokenPictureIsNamedWithItsPageAndLine)
{
    const std::string png = player::encodePng(pt::quartered(pt::kQuarter));
    const std::string bmp = pt::bmpBytes(pt::character());
    const std::string mag = magBytes();
    struct Case {
        const char* file;
        std::string bytes;
    };
    const Case cases[] = {
        {"half.png", png.substr(0, png.size() / 2)},
        {"half.bmp", bmp.substr(0, bmp.size() / 2)},
        {"half.mag", mag.substr(0, mag.size() / 2)},
        {"empty.bmp", ""},
        {"huge.png", hugePngHeader()},
    };
    for (const Case& c : cases) {
        writeBytes(dir_ / c.file, c.bytes);
        const auto r = play(c.file);
        const auto shot = run({"shot", "game.ssf", "--page", "1", "--line", "3", "-o", "s.png"});
        EXPECT_EQ(r.exitCode, 1) << c.file << "\n" << r.out;
        EXPECT_NE(r.out.find(std::string("エラー: 「") + c.file + "」: 画像ファイルを読めません"), std::string::npos)
            << c.file << "\n" << r.out;
        EXPECT_NE(r.out.find("ページ 1 の 2 行目）"), std::string::npos) << c.file << "\n" << r.out;
        // Play must stop at the broken picture and not go on to the text after it.
        EXPECT_EQ(r.out.find("文章: 後"), std::string::npos) << c.file << "\n" << r.out;
        EXPECT_NE(shot.err.find("画像ファイルを読めません"), std::string::npos) << c.file << "\n" << shot.err;
    }
}

TEST_F(CliPlayPictures, SoundPicturesPlayOn)
{
    writeBytes(dir_ / "good.png", player::encodePng(pt::quartered(pt::kQuarter)));
    writeBytes(dir_ / "good.bmp", pt::bmpBytes(pt::character()));
    writeBytes(dir_ / "good.mag", magBytes());
    for (const char* file : {"good.png", "good.bmp", "good.mag"}) {
        const auto r = play(file);
        EXPECT_EQ(r.exitCode, 0) << file << "\n" << r.out;
        EXPECT_NE(r.out.find("文章: 後"), std::string::npos) << file << "\n" << r.out;
    }
}

} // namespace
} // namespace velmora::testing
