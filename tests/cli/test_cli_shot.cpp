// velmora-cli shot: the screen at a page and line as a PNG, and no file when
// there is no such screen.
#include <gtest/gtest.h>

#include "../player/screen_fixture.h"
#include "cli_runner.h"
#include "player/picture_codec.h"

namespace velmora::testing {
namespace {

namespace pt = player::testing;

// Puts a small game in the scratch folder: a scenario, two backgrounds and a character. No
// nothing.png is written, and the refusal test depends on that.
class CliShot : public CliScratchTest {
protected:
    void SetUp() override
    {
        CliScratchTest::SetUp();
        auto pages = pt::screenFixturePages();
        // The fixture's entry 0 is dropped, so page n on the command line is pages[n] of the
        // fixture.
        writeBytes(dir_ / "game.ssf", scenarioBytes({pages.begin() + 1, pages.end()}));
        writeBytes(dir_ / "bg.png", player::encodePng(pt::quartered(pt::kQuarter)));
        writeBytes(dir_ / "bg2.png", player::encodePng(pt::quartered(pt::kSecond)));
        writeBytes(dir_ / "chara.bmp", pt::bmpBytes(pt::character()));
    }
};

TEST_F(CliShot, WritesTheScreenAtTheLine)
{
    auto r = run({"shot", "game.ssf", "--page", "1", "--line", "4", "-o", "at4.png"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The file is decoded and judged by its pixels, which keeps the test independent of how the
    // PNG was compressed.
    auto screen = player::decodePicture(readBytes(dir_ / "at4.png"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->size(), (player::Size{640, 480}));
    // On a 640 x 480 screen the lower right quarter starts at (320, 240), so (480, 360) is its
    // middle. The point (102, 52) below lies in the upper left quarter, where the background must
    // show through the character.
    EXPECT_EQ(screen->pixel(480, 360), pt::kQuarter[3]);
    EXPECT_EQ(screen->pixel(160, 150), pt::kCharacter);
    EXPECT_EQ(screen->pixel(102, 52), pt::kQuarter[0]);   // the character's black is left out

    // Without --line: the first key wait of page 2, reached through the choice.
    r = run({"shot", "game.ssf", "--page", "2", "-o", "wait.png"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    screen = player::decodePicture(readBytes(dir_ / "wait.png"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->pixel(320, 240), (player::Rgb{10, 20, 30}));
}

TEST_F(CliShot, RefusesWhatIsNotThere)
{
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {{"--page", "7"}, 1, "velmora-cli: game.ssf: ページ 7 はありません\n"},
        {{"--page", "2", "--line", "6"}, 1, "velmora-cli: game.ssf: ページ 2 に 6 行目はありません (5 行です)\n"},
        {{"--page", "3", "--line", "2"}, 1, "velmora-cli: game.ssf: 3ページ 1行目: "},
        {{"--page", "0"}, 2, ""},
        {{"--line", "2"}, 2, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"shot", "game.ssf", "-o", "no.png"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = run(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[1] << r.err;
        // Only the start of stderr is compared, as long as the message. An empty message therefore
        // accepts whatever the usage error prints.
        EXPECT_EQ(r.err.substr(0, c.message.size()), c.message) << r.err;
        // All cases share one output name, so a file left by one of them would also fail those
        // after it.
        EXPECT_FALSE(std::filesystem::exists(dir_ / "no.png")) << c.args[1];
    }
    // The missing picture is named.
    auto r = run({"shot", "game.ssf", "--page", "3", "--line", "2", "-o", "no.png"});
    EXPECT_NE(r.err.find("nothing.png"), std::string::npos) << r.err;
}

TEST_F(CliShot, TellsWhenTheStateIsAGuess)
{
    // A page that no route reaches is still drawn with exit 0; the note on stderr is what tells
    // the user that the state is assumed.
    auto r = run({"shot", "game.ssf", "--page", "4", "--line", "1", "-o", "alone.png"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("注意: ゲームの最初からこのページに着く道筋が見つからない"), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir_ / "alone.png"));
}

} // namespace
} // namespace velmora::testing
