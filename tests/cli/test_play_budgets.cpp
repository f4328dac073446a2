// play's budgets: work counts what a statement draws, the wall clock bounds
// the run, and pictures that are too big or outside the game are refused by
// name.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_runner.h"
#include "core/text/text.h"

using velmora::testing::CliScratchTest;
using velmora::testing::scenarioBytes;
namespace fs = std::filesystem;

namespace {

std::size_t passes(const std::string& transcript)
{
    std::size_t n = 0;
    for (auto at = transcript.find("ページ 1\n"); at != std::string::npos; at = transcript.find("ページ 1\n", at + 1))
        ++n;
    return n;
}

} // namespace

class PlayBudgets : public CliScratchTest {
protected:
    void SetUp() override
    {
        CliScratchTest::SetUp();
        fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "examples" / "room.bmp", dir_ / "room.bmp");
        // A page that moves to itself, with and without a background to redraw.
        velmora::testing::writeBytes(dir_ / "plain.ssf", scenarioBytes({u"loop\r\n***ページ移動：1***"}));
        velmora::testing::writeBytes(
            dir_ / "picture.ssf", scenarioBytes({u"***背景画像：room.bmp；640X480***\r\nloop\r\n***ページ移動：1***"}));
    }
};

// Each pass of the pictured loop loads and stretches a 640 x 480 picture at
// least once, 2 x 640 x 480 / 32 steps of work: the budget allows at most
// that many passes, far fewer than a loop that only redraws its text.
TEST_F(PlayBudgets, DrawingCountsByItsWork)
{
    const auto plain = run({"play", "plain.ssf", "--max-steps", "500000"});
    const auto pictured = run({"play", "picture.ssf", "--max-steps", "500000"});
    for (const auto* r : {&plain, &pictured}) {
        EXPECT_EQ(r->exitCode, 1);
        EXPECT_NE(r->out.find("終了: 上限の 500000 ステップに達しました"), std::string::npos) << r->out.substr(0, 300);
    }
    const std::size_t most = 500'000 / (2 * 640 * 480 / 32) + 1;
    EXPECT_LE(passes(pictured.out), most);
    EXPECT_GT(passes(pictured.out), 5u);
    EXPECT_GT(passes(plain.out), 2 * passes(pictured.out));
}

TEST_F(PlayBudgets, TheWallClockEndsAnEndlessRun)
{
    const auto r = run({"play", "picture.ssf", "--max-steps", "1000000000000", "--max-seconds", "1"});
    EXPECT_EQ(r.exitCode, 1);
    const auto last = r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1);
    EXPECT_TRUE(last.starts_with("終了: 上限の 1 秒に達しました（")) << last;
}

TEST_F(PlayBudgets, NegativeOrMissingSecondsAreUsageErrors)
{
    EXPECT_EQ(run({"play", "plain.ssf", "--max-seconds", "-1"}).exitCode, 2);
    EXPECT_EQ(run({"play", "plain.ssf", "--max-seconds"}).exitCode, 2);
}

TEST_F(PlayBudgets, PicturesTooBigOrOutsideTheGameAreNamed)
{
    {
        std::ofstream(dir_ / "huge.bmp", std::ios::binary).put('B');
        fs::resize_file(dir_ / "huge.bmp", 65ull * 1024 * 1024);   // takes no room
    }
    fs::create_directory(dir_ / "folder.bmp");
    struct Case {
        std::u16string picture;
        const char* words;
    };
    for (const Case& c : {Case{u"huge.bmp", "大きすぎます (65 MB。上限は 64 MB)"},
                          Case{u"folder.bmp", "ファイルではなくフォルダーです"},
                          Case{u"../room.bmp", "ゲームのフォルダーの外を指しています"}}) {
        velmora::testing::writeBytes(dir_ / "bad.ssf", scenarioBytes({u"***背景画像：" + c.picture + u"；640X480***"}));
        const auto r = run({"play", "bad.ssf"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.out.find("エラー: 「" + velmora::toUtf8(c.picture) + "」: 画像ファイルを読めません（"), std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find(c.words), std::string::npos) << r.out;
    }
}
