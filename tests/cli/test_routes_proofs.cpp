// velmora-cli routes: value ranges, unshown lines, budgets and how a search
// cut short says so.
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "core/files/scenario_file.h"

namespace {

using velmora::testing::CliScratchTest;
using velmora::testing::scenarioBytes;
using velmora::testing::writeBytes;

// Explores small scenarios with the routes command and compares its JSON and text with figures
// that can be worked out by hand from the pages. Among them are a condition that never holds, a
// counter that makes the states endless, a stop without a button and a chain longer than the
// budget. Much of what is checked is the difference between what a search has proved and what it
// has merely not got to yet. scenario() reuses one file name, so each call replaces the game
// before it.
class RoutesProofs : public CliScratchTest {
protected:
    std::string scenario(const std::vector<std::u16string>& pages)
    {
        auto path = dir_ / "game.ssf";
        writeBytes(path, scenarioBytes(pages));
        return path.string();
    }
};

// Page 3 is entered with D.4 at 3 by key 1, through page 2, or at 0 by key 2, straight from the
// choice. Nothing assigns D.9, so its condition stays false and 見えない is never shown.
const std::vector<std::u16string> kConditional = {
    u"***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***", u"***計算：D.4=3***\r\n***ページ移動：3***",
    u"***条件開始：D.9=1***\r\n見えない\r\n***条件終了***\r\n見える\r\n***終了***"};

TEST_F(RoutesProofs, ValuesAndDeadConditionsInJson)
{
    // The local named run hides the inherited method, hence this->run.
    auto run = this->run({"routes", scenario(kConditional), "--values", "--json"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"values\":[{\"page\":3,\"variable\":\"D.4\",\"min\":0,\"max\":3,\"distinct\":2}]"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\"deadConditions\":[{\"page\":3,\"line\":1,\"never\":\"true\",\"keys\":[\"1\"]}]"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("unshownLines"), std::string::npos);
}

TEST_F(RoutesProofs, UnshownLinesAndCoverageInText)
{
    auto run = this->run({"routes", scenario(kConditional), "--coverage"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("表示されない文章の行: 1\n  ページ 3: 2 行目\n"), std::string::npos) << run.out;
    // Page 3 has two lines of text, at 2 and 4, of which only 4 is shown. Pages 1 and 2 hold no
    // text and get no row.
    EXPECT_NE(run.out.find("ページごとの表示された文章の行:\n  ページ 3: 1/2\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("（すべての道を調べました）"), std::string::npos) << run.out;
}

TEST_F(RoutesProofs, ABudgetThatCutsTheSearchShortIsReported)
{
    // D.1 grows on every return to page 1, so no state repeats and the search cannot finish by
    // itself. Key 2 reaches page 2 early, which is why no page is missing despite the cut.
    auto game = scenario({u"***計算：D.1=D.1+1***\r\n***選択肢X2***\r\n***選択肢：1->1***\r\n***選択肢：2->2***",
                          u"***終了***"});
    auto run = this->run({"routes", game, "--max-states", "40"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("到達しなかったページ: なし"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("（状態の上限に達したため、調べ残しがあります）"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("状態の上限 40 に達しました。調べ残しがあります。"), std::string::npos) << run.err;
    auto json = this->run({"routes", game, "--max-memory", "1", "--json"});
    EXPECT_NE(json.out.find("\"stoppedBy\":\"memory\",\"complete\":false"), std::string::npos) << json.out;
    EXPECT_NE(json.err.find("メモリの上限 1 MB に達しました"), std::string::npos) << json.err;
}

TEST_F(RoutesProofs, ALoneStopIsATrapAndFailsTheRun)
{
    auto run = this->run({"routes", scenario({u"***計算：Stop***"})});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("抜け出せない停止: 1\n  押せるボタンのない Stop で止まったままになります"), std::string::npos)
        << run.out;
}

TEST_F(RoutesProofs, PlayEndsALoneStopAsATrapNamingItsPlace)
{
    // HSP would wait there for ever: not a game that ended.
    auto run = this->run({"play", scenario({u"文\r\n***計算：Stop***"})});
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_EQ(run.out.find("ゲームが終わりました"), std::string::npos) << run.out;
    const auto at = run.out.find("抜け出せない停止: 押せるボタンのない Stop で止まったままになります（スクリプト ");
    ASSERT_NE(at, std::string::npos) << run.out;
    // Searching from at ties the place to this message; the script's own line number, between the
    // two pieces, is left open.
    EXPECT_NE(run.out.find(" 行目、ページ 1 の 2 行目）\n", at), std::string::npos) << run.out;
    auto ended = this->run({"play", scenario({u"文\r\n***終了***"})});
    EXPECT_EQ(ended.exitCode, 0) << ended.out;
}

TEST_F(RoutesProofs, ACutShortSearchOfAChainClaimsNoPageUnreached)
{
    // Each page leads to the next up to the ending on page 39; nothing leads
    // to page 40.
    std::vector<std::u16string> pages;
    for (int p = 1; p < 39; ++p) {
        std::string next = std::to_string(p + 1);
        pages.push_back(u"文\r\n***一時停止***\r\n***ページ移動：" + std::u16string(next.begin(), next.end()) + u"***");
    }
    pages.push_back(u"***終了***");
    pages.push_back(u"***終了***");
    velmora::ScenarioData data;
    for (std::size_t k = 1; k <= pages.size(); ++k) {
        std::string entry = std::to_string(k) + ":";
        data.entries.emplace_back(entry.begin(), entry.end());
    }
    data.texts = pages;
    std::string bytes;
    ASSERT_TRUE(velmora::writeScenario(data, bytes));
    const auto game = (dir_ / "chain.ssf").string();
    writeBytes(game, bytes);
    auto json = this->run({"routes", game, "--max-states", "5", "--json"});
    // Five states do not get as far as page 39, yet page 40 is already certain, as no page names
    // it as a target. Page 39 is only pending, and listing it as unreached would be a false claim.
    EXPECT_NE(json.out.find("\"unreached\":[40],\"notYetReached\":["), std::string::npos) << json.out;
    EXPECT_NE(json.out.find(",37,38,39],"), std::string::npos) << json.out;
    auto text = this->run({"routes", game, "--max-states", "5"});
    EXPECT_NE(text.out.find("到達しなかったページ: 40\n調べ終わっていないため、まだ着いていないページ: "), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find(" 37 38 39\n"), std::string::npos) << text.out;
    // Once the search is complete nothing can be pending: a page is either reached or proved
    // unreached.
    auto whole = this->run({"routes", game, "--json"});
    EXPECT_NE(whole.out.find("\"unreached\":[40],\"notYetReached\":[],"), std::string::npos) << whole.out;
    EXPECT_EQ(this->run({"routes", game}).out.find("まだ着いていない"), std::string::npos);
}

TEST_F(RoutesProofs, ReadingFiguresInJsonAndText)
{
    // Key 1 shows the first line again, for ever; key 2 reads 3 more.
    auto game = scenario({u"一二三四五\r\n***選択肢X2***\r\n***選択肢：1->1***\r\n***選択肢：2->2***",
                          u"***文章表示速度：20***\r\n六七八\r\n***終了***"});
    auto json = this->run({"routes", game, "--json"});
    EXPECT_NE(json.out.find("\"reading\":[{\"scriptLine\":"), std::string::npos) << json.out;
    // 8 characters: 8 / 500 minutes, and 3 × 20 ms of slow text.
    EXPECT_NE(json.out.find(",\"page\":2,\"line\":3,\"shortest\":{\"characters\":8,\"minutes\":0.02,\"keys\":[\"2\","
                            "\"SPACE\"]},\"longest\":null,\"unbounded\":true}],"),
              std::string::npos)
        << json.out;
    // Page 1 gives 5 characters and page 2 gives 3, which is the whole story, so the shortest way
    // shows 8 of 8, a share of 1.0000. The longest share is null because key 1 can add 5 more any
    // number of times.
    EXPECT_NE(json.out.find("\"readingStory\":{\"speed\":500,\"characters\":8,\"pages\":[{\"page\":1,"
                            "\"characters\":5},{\"page\":2,\"characters\":3}],\"shortestShare\":1.0000,"
                            "\"longestShare\":null,\"exact\":true}"),
              std::string::npos)
        << json.out;
    auto text = this->run({"routes", game, "--reading", "--speed", "100"});
    EXPECT_NE(text.out.find("読む量（1 分に 100 字として）: 終わり方 1\n"), std::string::npos) << text.out;
    // 8 / 100 is 0.08 minutes; the 60 ms of slow text add 0.001 and vanish in the rounding.
    EXPECT_NE(text.out.find("    最短 8 字・0.08 分 ← 2 SPACE\n    最長 限りなし"), std::string::npos) << text.out;
    EXPECT_EQ(this->run({"routes", game}).out.find("読む量"), std::string::npos);
    // This writes over the file that game names, so the runs on game have to come before it.
    auto counter = scenario({u"***計算：D.1=D.1+1***\r\n文\r\n***選択肢X2***\r\n***選択肢：1->1***\r\n***選択肢：2->2***",
                             u"***終了***"});
    auto cut = this->run({"routes", counter, "--json", "--max-states", "8"});
    // The counter makes the states endless and 8 of them cut the search short, so a figure may be
    // given as a bound but not as exact.
    EXPECT_NE(cut.out.find("\"bound\":\"upper\""), std::string::npos) << cut.out;
    EXPECT_NE(cut.out.find("\"exact\":false"), std::string::npos) << cut.out;
}

TEST_F(RoutesProofs, BudgetOptionsTakeWholeNumbers)
{
    for (const char* option : {"--max-seconds", "--max-memory", "--max-steps"}) {
        // The test writes no x.ssf, so the complaint has to be about the number and not about the
        // file.
        auto run = this->run({"routes", "x.ssf", option, "0"});
        EXPECT_EQ(run.exitCode, 2) << option;
        EXPECT_NE(run.err.find("1 以上の整数"), std::string::npos) << run.err;
    }
}

} // namespace
