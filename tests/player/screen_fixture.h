#pragma once
// A small game with pictures on disk for the tests of the screen at a line:
// a background in four colours (PNG), a second one (PNG), a character (BMP)
// framed in black, and pages that use them with text colours, a pseudo page
// break, the four effects, a choice and a page no route reaches.
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "player/canvas.h"
#include "player/picture_codec.h"

namespace velmora::player::testing {

inline constexpr Rgb kQuarter[4] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {200, 200, 30}};
inline constexpr Rgb kSecond[4] = {{10, 120, 220}, {220, 120, 10}, {120, 10, 220}, {10, 220, 120}};
inline constexpr Rgb kCharacter{250, 180, 200};

// Quarters: top left, top right, bottom left, bottom right.
inline Canvas quartered(const Rgb (&colours)[4])
{
    Canvas c(Size{640, 480});
    for (int q = 0; q < 4; ++q)
        c.fill((q % 2) * 320, (q / 2) * 240, 320, 240, colours[q]);
    return c;
}

// 120 x 200: black but for a filled middle (20 pixels of black around it).
inline Canvas character()
{
    Canvas c(Size{120, 200}, Rgb{0, 0, 0});
    c.fill(20, 20, 80, 160, kCharacter);
    return c;
}

inline std::string bmpBytes(const Canvas& c)
{
    const int w = c.size().width, h = c.size().height;
    const int stride = (w * 3 + 3) & ~3;
    auto le = [](std::string& s, std::uint32_t v, int n) {
        for (int k = 0; k < n; ++k)
            s += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    std::string b = "BM";
    le(b, 54 + stride * h, 4), le(b, 0, 4), le(b, 54, 4), le(b, 40, 4), le(b, w, 4), le(b, h, 4);
    le(b, 1, 2), le(b, 24, 2), le(b, 0, 4), le(b, stride * h, 4), le(b, 2835, 4), le(b, 2835, 4), le(b, 0, 4), le(b, 0, 4);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            Rgb p = c.pixel(x, y);
            b += static_cast<char>(p.b), b += static_cast<char>(p.g), b += static_cast<char>(p.r);
        }
        b += std::string(static_cast<std::size_t>(stride - w * 3), '\0');
    }
    return b;
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Page 1's lines (from 1): 1 background, 2 text, 3 character, 4 red text
// colour, 5 text, 6 pseudo page break, 7 text, 8..11 the effects 1, 2B, 3, 4B,
// 12 text, 13 choice of two. Page 2 (choice 1) counts; page 3 (choice 2) shows
// a colour; page 4 is reached by no route.
inline std::vector<std::u16string> screenFixturePages()
{
    return {u"",
            u"***背景画像：bg.png；640X480***\r\n朝。\r\n***キャラクター：chara.bmp；100X50；120X200***\r\n"
            u"***文字色：赤***\r\n「赤い文字」\r\n***擬似改ページ***\r\n次の画面。\r\n"
            u"***背景画像：bg2.png；640X480；効果1***\r\n***背景画像：bg.png；640X480；効果2B***\r\n"
            u"***背景画像：bg2.png；640X480；効果3***\r\n***背景画像：bg.png；640X480；効果4B***\r\n"
            u"どこへ？\r\n***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***",
            u"***計算：D.1=D.1+5***\r\n森。\r\n***背景色：自作色(10；20；30)***\r\n***一時停止***\r\n***終了***",
            u"***背景画像：nothing.png；640X480***\r\n町。\r\n***終了***",
            u"誰も来ない。\r\n***終了***"};
}

// A folder with the fixture's pictures; removed with the object.
struct ScreenFixtureFolder {
    std::filesystem::path path;
    explicit ScreenFixtureFolder(const std::string& name)
        // A name of its own: test programs of other builds may run at the same time.
        : path(std::filesystem::temp_directory_path() /
               ("velmora-screen-" + name + "-" + std::to_string(std::random_device{}())))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        writeBytes(path / "bg.png", encodePng(quartered(kQuarter)));
        writeBytes(path / "bg2.png", encodePng(quartered(kSecond)));
        writeBytes(path / "chara.bmp", bmpBytes(character()));
    }
    ~ScreenFixtureFolder() { std::filesystem::remove_all(path); }
};

} // namespace velmora::player::testing
