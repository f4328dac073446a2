// velmora-cli routes: value ranges, unshown lines, budgets and how a search
// cut short says so.
#include <gtest/gtest.h>

#include "cli_runner.h"

namespace {

using velmora::testing::CliScratchTest;
using velmora::testing::scenarioBytes;
using velmora::testing::writeBytes;

// Gives the tests one scenario at a time: each call of scenario replaces game.ssf and returns its
// path for the command line.
class RoutesProofs : public CliScratchTest {
protected:
    std::string scenario(const std::vector<std::u16string>& pages)
    {
        auto path = dir_ / "game.ssf";
        writeBytes(path, scenarioBytes(pages));
        return path.string();
    }
};

const std::vector<std::u16string> kConditional = {
    u"***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***", u"***計算：D.4=3***\r\n***ページ移動：3***",
    u"***条件開始：D.9=1***\r\n見えない\r\n***条件終了***\r\n見える\r\n***終了***"};

TEST_F(RoutesProofs, ValuesAndDeadConditionsInJson)
{
    // The local variable hides the fixture's run already in its own initializer, so this-> is
    // needed to call the function.
    auto run = this->run({"routes", scenario(kConditional), "--values", "--json"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Two distinct values, 0 and 3, also give the minimum and maximum; distinct counts the values
    // met, not the width of the range.
    EXPECT_NE(run.out.find("\"values\":[{\"page\":3,\"variable\":\"D.4\",\"min\":0,\"max\":3,\"distinct\":2}]"),
              std::string::npos)
        << run.out;
    // "never" names the outcome the condition does not take, and "keys" is a way to reach it: key
    // 1.
    EXPECT_NE(run.out.find("\"deadConditions\":[{\"page\":3,\"line\":1,\"never\":\"true\",\"keys\":[\"1\"]}]"),
              std::string::npos)
        << run.out;
    // Unshown lines are left out when --coverage is not given.
    EXPECT_EQ(run.out.find("unshownLines"), std::string::npos);
}

TEST_F(RoutesProofs, UnshownLinesAndCoverageInText)
{
    auto run = this->run({"routes", scenario(kConditional), "--coverage"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("表示されない文章の行: 1\n  ページ 3: 2 行目\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("ページごとの表示された文章の行:\n  ページ 3: 1/2\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("（すべての道を調べました）"), std::string::npos) << run.out;
}

TEST_F(RoutesProofs, ABudgetThatCutsTheSearchShortIsReported)
{
    // Each pass over page 1 adds 1 to D.1, so choice 1 always leads to a state not seen before and
    // the search cannot run dry early. Page 2 is one key away, so all pages are reached before the
    // cut and the exit code stays 0.
    auto game = scenario({u"***計算：D.1=D.1+1***\r\n***選択肢X2***\r\n***選択肢：1->1***\r\n***選択肢：2->2***",
                          u"***終了***"});
    auto run = this->run({"routes", game, "--max-states", "40"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("到達しなかったページ: なし"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("（状態の上限に達したため、調べ残しがあります）"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("状態の上限 40 に達しました。調べ残しがあります。"), std::string::npos) << run.err;
    // The same endless game now runs into the memory limit. In JSON the cut shows as stoppedBy and
    // complete, while stderr still gets the sentence for people.
    auto json = this->run({"routes", game, "--max-memory", "1", "--json"});
    EXPECT_NE(json.out.find("\"stoppedBy\":\"memory\",\"complete\":false"), std::string::npos) << json.out;
    EXPECT_NE(json.err.find("メモリの上限 1 MB に達しました"), std::string::npos) << json.err;
}

TEST_F(RoutesProofs, ALoneStopIsATrapAndFailsTheRun)
{
    // Stop waits for a button, and this page defines none, so the game can never go on.
    auto run = this->run({"routes", scenario({u"***計算：Stop***"})});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("抜け出せない停止: 1\n  押せるボタンのない Stop で止まったままになります"), std::string::npos)
        << run.out;
}

TEST_F(RoutesProofs, BudgetOptionsTakeWholeNumbers)
{
    // Zero is refused while the arguments are read, so x.ssf need not exist.
    for (const char* option : {"--max-seconds", "--max-memory", "--max-steps"}) {
        auto run = this->run({"routes", "x.ssf", option, "0"});
        EXPECT_EQ(run.exitCode, 2) << option;
        EXPECT_NE(run.err.find("1 以上の整数"), std::string::npos) << run.err;
    }
}

} // namespace
