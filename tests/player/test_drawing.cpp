// Drawing on the headless canvas: BoxF, Line, Color, Pos, Print, GZoom,
// GCopy with GMode 2, and the four transition effects of the prelude.
#include <gtest/gtest.h>

#include "game_support.h"
#include "player_support.h"

using namespace velmora::player;
using namespace velmora::player::testing;

namespace {

const Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255};

// Runs a script after making window 0 a 40 x 30 window.
struct Drawn : ScriptRun {
    explicit Drawn(const std::string& script, HeadlessHost* setup = nullptr) : ScriptRun("Screen 0,40,30\n" + script) {}
    Rgb at(int x, int y, int id = 0) const { return host.surface(id)->pixel(x, y); }
};

TEST(Drawing, BoxfFillsBothCornersInTheCurrentColour)
{
    // The box spans x 2 to 5 and y 3 to 4; the three white pixels lie one step outside it on the
    // right, below and on the left.
    Drawn d("Color 255,0,0\nBoxF 2,3,5,4\n");
    EXPECT_EQ(d.at(2, 3), kRed);
    EXPECT_EQ(d.at(5, 4), kRed);   // inclusive
    EXPECT_EQ(d.at(6, 4), kWhite);
    EXPECT_EQ(d.at(5, 5), kWhite);
    EXPECT_EQ(d.at(1, 3), kWhite);
}

TEST(Drawing, ColourComponentsKeepTheirLowByte)
{
    // 300 is 256 + 44, so red is 44; -5 wraps to 251; abc is a variable never set and counts as 0.
    // BoxF without arguments fills the whole window, so its last pixel shows the colour.
    Drawn d("Color 300,-5,abc\nBoxF\n");
    EXPECT_EQ(d.at(39, 29), (Rgb{44, 251, 0}));
}

TEST(Drawing, LineLeavesOutItsEndPointAndMovesThePosition)
{
    // Line starts at the position Pos set and draws y 0 to 9. The end point 3,10 stays white but
    // becomes the new position, which CsrX and CsrY then report.
    Drawn d("Color 0,0,255\nPos 3,0:Line 3,10\nx=CsrX:y=CsrY\n");
    EXPECT_EQ(d.at(3, 0), kBlue);
    EXPECT_EQ(d.at(3, 9), kBlue);
    EXPECT_EQ(d.at(3, 10), kWhite);
    EXPECT_EQ(d.intVar("x"), 3);
    EXPECT_EQ(d.intVar("y"), 10);
}

TEST(Drawing, PosKeepsAnOmittedCoordinate)
{
    // Nothing follows the comma in the second Pos, so only x changes and y keeps the 9 of the
    // first.
    Drawn d("Pos 7,9\nPos 100,\nx=CsrX:y=CsrY\n");
    EXPECT_EQ(d.intVar("x"), 100);
    EXPECT_EQ(d.intVar("y"), 9);
}

TEST(Drawing, PrintMovesDownByTheLineHeightAndKeepsX)
{
    // The headless metric: a line is as high as the font size.
    Drawn d("Font \"\",16,0\nPos 10,10\nPrint \"ab\"\ny1=CsrY\nPrint \"a\\nb\"\ny2=CsrY:x2=CsrX\nPrint \" \"\ny3=CsrY\n");
    // With a font size of 16 the position goes from 10 to 26, then by two lines to 58, then to 74:
    // a text of one space still takes a line.
    EXPECT_EQ(d.intVar("y1"), 26);
    EXPECT_EQ(d.intVar("y2"), 58);   // two lines
    EXPECT_EQ(d.intVar("x2"), 10);
    EXPECT_EQ(d.intVar("y3"), 74);
}

TEST(Drawing, GzoomStretchesFromAnotherBuffer)
{
    // The 4 x 2 source is stretched to 40 x 30, so a source pixel covers 10 x 15. The box paints
    // source columns 0 and 1, which become x 0 to 19; the rest of the buffer is still white.
    Drawn d("Buffer 3,4,2\nColor 255,0,0\nBoxF 0,0,1,1\nGSel 0\nPos 0,0\nGZoom 40,30,3,0,0,4,2\n");
    EXPECT_EQ(d.at(0, 0), kRed);
    EXPECT_EQ(d.at(19, 29), kRed);   // the left half of the source is red
    EXPECT_EQ(d.at(20, 0), kWhite);
}

TEST(Drawing, GcopyWithGmodeTwoLeavesBlackOut)
{
    // Buffer 3 has two black columns on the left and two blue ones on the right. It is copied
    // twice onto red, at x 10 with mode 2 and at x 20 with mode 0, so the two modes can be
    // compared on the same source.
    Drawn d("Color 255,0,0\nBoxF\nBuffer 3,4,4\nColor 0,0,0\nBoxF 0,0,1,3\nColor 0,0,255\nBoxF 2,0,3,3\n"
            "GSel 0\nGMode 2\nPos 10,10\nGCopy 3,0,0,4,4\nGMode 0\nPos 20,10\nGCopy 3,0,0,4,4\n");
    EXPECT_EQ(d.at(10, 10), kRed);    // black source pixel not drawn
    EXPECT_EQ(d.at(12, 10), kBlue);
    EXPECT_EQ(d.at(20, 10), kBlack);  // mode 0 copies black
    EXPECT_EQ(d.at(14, 10), kRed);    // outside the copied size
}

TEST(Drawing, PicloadMakesTheBufferThePicturesSize)
{
    auto program = compileScript("Buffer 3,640,480\nPicLoad \"p.bmp\",0,640,480\nw=1\n");
    // The host is made by hand here because the picture has to be added before the script runs,
    // and a ScriptRun already runs in its constructor.
    HeadlessHost host;
    host.addPicture("p.bmp", Canvas(Size{12, 8}, kRed));
    Engine e(program, host);
    ASSERT_EQ(e.run(100), RunStatus::Ended);
    // The buffer was made 640 x 480 and the script names that size again, yet the 12 x 8 of the
    // picture wins.
    EXPECT_EQ(e.state().windows[3].size, (Size{12, 8}));
    EXPECT_EQ(host.surface(3)->pixel(11, 7), kRed);
}

TEST(Drawing, BmpFilesAreDecoded)
{
    // A 2 x 1 bottom-up 24-bit BMP: blue then red.
    std::string bmp = "BM";
    // The length is passed because the literal holds zero bytes, at which a plain C string would
    // end. With "BM" and the 20 zeros below, the header comes to 54 bytes.
    bmp += std::string("\x3E\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0", 32);
    bmp += std::string(20, '\0');
    // Pixels are stored blue, green, red. Two of them take 6 bytes, and the row is padded to 8, a
    // multiple of 4.
    bmp += std::string("\xFF\0\0\0\0\xFF\0\0", 8);
    auto c = decodeBmp(bmp);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->size(), (Size{2, 1}));
    EXPECT_EQ(c->pixel(0, 0), kBlue);
    EXPECT_EQ(c->pixel(1, 0), kRed);
}

class Effect : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(Effect, EndsWithThePictureOnScreen)
{
    // The B variant is the same effect number with a letter behind it: 2 and true give the text
    // for effect 2B.
    auto [number, black] = GetParam();
    std::u16string effect = velmora::fromUtf8(std::to_string(number)) + (black ? u"B" : u"");
    auto program = compileScript(generate({u"***背景画像：bg.bmp；64X48；効果" + effect + u"***\r\n***一時停止***"}));
    HeadlessHost host;
    Canvas picture(Size{64, 48}, kBlue);
    // The 64 x 48 picture is shown ten times larger, so this one pixel becomes the 10 x 10 red
    // corner the loop below expects. A flipped or shifted picture would fail there.
    picture.setPixel(0, 0, kRed);
    host.addPicture("bg.bmp", picture);
    Engine e(program, host);
    // The pause on the page stops the run at a key wait, so the screen is examined after the
    // effect has finished.
    ASSERT_EQ(e.run(2'000'000), RunStatus::KeyWait) << e.error().scriptLine;
    const Canvas& screen = *host.surface(0);
    // Steps of 7 and 5 keep the check quick and still hit the red corner, at x 0 and 5 with y 0
    // and 7.
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 5)
            ASSERT_EQ(screen.pixel(x, y), (x < 10 && y < 10 ? kRed : kBlue)) << x << "," << y;
    EXPECT_EQ(e.state().windows[0].cx, 10);
    EXPECT_EQ(e.state().windows[0].colour, kBlack);   // back to the text colour
    EXPECT_EQ(e.intVariable("LastDrawMode"), 2);
}

INSTANTIATE_TEST_SUITE_P(AllFour, Effect,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4), ::testing::Bool()));

TEST(Translators, CharacterOverBackgroundLeavesBlackOut)
{
    auto program = compileScript(generate({u"***背景色：赤***\r\n***キャラクター：c.bmp；100X50；4X4***\r\n"
                                            u"***文字色：自作色(10；20；30)***\r\nあ\r\n***一時停止***"}));
    HeadlessHost host;
    Canvas figure(Size{4, 4}, kBlue);
    // One black pixel in a blue figure: on screen it has to show the red background at 100,50,
    // while its right neighbour is blue.
    figure.setPixel(0, 0, kBlack);
    host.addPicture("c.bmp", figure);
    Engine e(program, host);
    ASSERT_EQ(e.run(200000), RunStatus::KeyWait);
    const Canvas& s = *host.surface(0);
    EXPECT_EQ(s.pixel(100, 50), kRed);   // black of the figure not drawn
    EXPECT_EQ(s.pixel(101, 50), kBlue);
    EXPECT_EQ(s.pixel(639, 479), kRed);
    EXPECT_EQ(e.state().windows[0].colour, (Rgb{10, 20, 30}));
    EXPECT_EQ(e.state().windows[0].cy, 10 + 12);   // the position came back, then one line
    EXPECT_EQ(e.state().windows[0].gmode, 2);
}

TEST(Translators, EachSimpleStatementRuns)
{
    // The first SPACE answers the pseudo page break, which is reached because the calculation has
    // made A 1 and the condition holds. The second answers the wait on page 2.
    Game g({u"***タイトル：題***\r\n***文章表示速度：20***\r\nあい\r\n***効果音：se.wav***\r\n***BGM：m.mid***\r\n"
            u"***フォント：ＭＳ ゴシック；24；太字***\r\n***演奏中止***\r\n***計算：A=A+1***\r\n"
            u"***条件開始：A=>1***\r\n***擬似改ページ***\r\n***条件終了***\r\n***ページ移動：2***",
            u"***終了***"},
           "SPACE SPACE");
    ASSERT_EQ(g.play().end, PlayEnd::Ended) << g.transcript();
    // The log keeps the order of the calls: one stop comes before the music is loaded, another
    // after it has played.
    EXPECT_EQ(g.session.host().soundLog(),
              (std::vector<std::string>{"load 1 se.wav 0", "play 1", "stop", "load 2 m.mid 1", "play 2", "stop"}));
    EXPECT_EQ(g.var("A"), 1);
    EXPECT_EQ(g.session.engine().state().windows[0].font.size, 24);
    EXPECT_GE(g.session.host().now(), 40);   // two characters at 20 ms
    EXPECT_NE(g.transcript().find("タイトル: 題\n文章: あい\nキー待ち → SPACE\nページ 2\nキー待ち → SPACE\n終了"),
              std::string::npos)
        << g.transcript();
}

} // namespace
