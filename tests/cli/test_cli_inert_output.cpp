// Page texts and titles reach the terminal inert: a scenario's escape
// sequences, bells and other control characters are shown as \xNN by play,
// routes and test, as every message on stderr already is.
#include <gtest/gtest.h>

#include "cli_runner.h"

namespace {

using velmora::testing::CliScratchTest;
using velmora::testing::scenarioBytes;
using velmora::testing::writeBytes;

// Clears the screen, renames the window and rings: the page text and the title.
const std::u16string kClear = u"前\x1B[2J後";
const std::u16string kRename = u"\x1B]0;乗っ取り\x07";

class CliInertOutput : public CliScratchTest {
protected:
    void SetUp() override
    {
        CliScratchTest::SetUp();
        writeBytes(dir_ / "game.ssf",
                   scenarioBytes({u"***タイトル：" + kRename + u"***\r\n" + kClear + u"\r\n\x7F\x01\t字\r\n***一時停止***"}));
    }
};

void expectInert(const std::string& out, const std::string& what)
{
    for (unsigned char c : out)
        EXPECT_TRUE(c >= 0x20 ? c != 0x7F : c == '\n' || c == '\t') << what << ": byte " << int(c) << " in\n" << out;
}

TEST_F(CliInertOutput, TranscriptsShowControlCharactersAsEscapes)
{
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{"play", "game.ssf", "--keys", "SPACE"},
         {"タイトル: \\x1B]0;乗っ取り\\x07", "文章: 前\\x1B[2J後", "文章: \\x7F\\x01\t字"}},
        {{"routes", "game.ssf", "--coverage"}, {}},
        {{"test", "game.ssf", "--record", "ベル\x07", "--keys", "SPACE"}, {"ベル\\x07"}},
    };
    for (const Case& c : cases) {
        const auto r = run(c.args);
        EXPECT_LE(r.exitCode, 1) << c.args[0] << r.err;
        expectInert(r.out, c.args[0]);
        for (const auto& text : c.shown)
            EXPECT_NE(r.out.find(text), std::string::npos) << c.args[0] << ": " << text << " in\n" << r.out;
    }
}

// A recorded journey whose text changed: the diff quotes both texts.
TEST_F(CliInertOutput, TheDiffOfAChangedJourneyIsInert)
{
    ASSERT_EQ(run({"test", "game.ssf", "--record", "a", "--keys", "SPACE"}).exitCode, 0);
    writeBytes(dir_ / "game.ssf", scenarioBytes({u"***タイトル：x\x1B[5m***\r\n\x1B[31m赤\x07\r\n***一時停止***"}));
    const auto r = run({"test", "game.ssf"});
    EXPECT_EQ(r.exitCode, 1);
    expectInert(r.out, "test");
    EXPECT_NE(r.out.find("-文章: 前\\x1B[2J後\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("+文章: \\x1B[31m赤\\x07\n"), std::string::npos) << r.out;
}

} // namespace
