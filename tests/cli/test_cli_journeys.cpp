// velmora-cli test: recording journeys beside the scenario and replaying them.
#include <gtest/gtest.h>

#include "cli_runner.h"

namespace {

using velmora::testing::CliScratchTest;
using velmora::testing::readBytes;
using velmora::testing::scenarioBytes;
using velmora::testing::writeBytes;

// Scratch folder fixture whose scenario keeps one fixed name, so a test can swap the story while
// the journeys recorded for it stay beside it.
class CliJourneys : public CliScratchTest {
protected:
    // Writing again replaces game.ssf and returns the same path; a path kept from an earlier call
    // stays valid.
    std::string write(const std::vector<std::u16string>& pages)
    {
        writeBytes(dir_ / "game.ssf", scenarioBytes(pages));
        return (dir_ / "game.ssf").string();
    }
};

// Page 1 offers two choices: key 1 goes to page 2, which pauses and then ends; key 2 goes to page
// 3, which ends without a pause. That is why one journey is given two SPACE keys and the other
// only one.
const std::vector<std::u16string> kGame = {u"森\r\n***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***",
                                           u"小屋\r\n***一時停止***\r\n***終了***", u"川\r\n***終了***"};

TEST_F(CliJourneys, RecordsThenReplaysUntilTheTextChanges)
{
    auto game = write(kGame);
    auto recorded = run({"test", game, "--record", "小屋へ", "--keys", "1 SPACE SPACE"});
    EXPECT_EQ(recorded.exitCode, 0) << recorded.err;
    EXPECT_NE(recorded.out.find("道「小屋へ」を記録しました"), std::string::npos) << recorded.out;
    EXPECT_EQ(run({"test", game, "--record", "川へ", "--keys", "2 SPACE"}).exitCode, 0);
    std::string file = readBytes(dir_ / "game.journeys");
    // A record holds the name, the start page and the keys, followed by the transcript with "| "
    // before its lines.
    EXPECT_NE(file.find("journey 小屋へ\nstart 1\nkeys 1 SPACE SPACE\n| "), std::string::npos) << file;
    EXPECT_NE(file.find("| 文章: 小屋\n"), std::string::npos) << file;

    auto same = run({"test", game});
    EXPECT_EQ(same.exitCode, 0) << same.out << same.err;
    EXPECT_EQ(same.out, "道 2 本: 記録と同じ 2、違う 0\n");

    auto changed = kGame;
    // Only page 2 changes. The journey with key 2 passes through page 3 instead, so it must still
    // match: one same, one different, exit 1.
    changed[1] = u"古い小屋\r\n***一時停止***\r\n***終了***";
    write(changed);
    auto differs = run({"test", game});
    EXPECT_EQ(differs.exitCode, 1);
    EXPECT_NE(differs.out.find("道「小屋へ」: 表示が記録と違います\n--- 道「小屋へ」（記録）\n+++ 道「小屋へ」（いま）\n@@"),
              std::string::npos)
        << differs.out;
    EXPECT_NE(differs.out.find("\n-文章: 小屋\n+文章: 古い小屋\n"), std::string::npos) << differs.out;
    EXPECT_NE(differs.out.find("道 2 本: 記録と同じ 1、違う 1\n"), std::string::npos) << differs.out;
}

TEST_F(CliJourneys, AJourneyWithUnreadableKeysCannotBeReplayed)
{
    auto game = write(kGame);
    // This record has a readable form but a key that is not accepted, so the failure is told per
    // journey on stdout. The garbage line below breaks the file itself, which goes to stderr with
    // its line number.
    writeBytes(dir_ / "game.journeys", "journey x\nkeys 1 ENTER\n| ページ 1\n");
    auto r = run({"test", game});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("道「x」: 遊び直せません"), std::string::npos) << r.out;
    writeBytes(dir_ / "game.journeys", "garbage\n");
    auto bad = run({"test", game});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("game.journeys: 1行目: この行は道の記録として読めません"), std::string::npos) << bad.err;
}

TEST_F(CliJourneys, UsageErrors)
{
    // The test writes no a.ssf: exit 2 has to come from the arguments alone. The cases are a
    // missing scenario, --keys without --record, an unknown key and an unknown option.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"test"}, {"test", "a.ssf", "--keys", "1"},
          {"test", "a.ssf", "--record", "x", "--keys", "1 ENTER"}, {"test", "a.ssf", "--frob"}}) {
        auto r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_EQ(r.out, "");
    }
}

} // namespace
