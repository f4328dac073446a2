// velmora-cli check, run as the built program: one line per finding, JSON,
// and the exit code that tells whether there is an error.
#include <gtest/gtest.h>

#include "cli_runner.h"

namespace velmora {
namespace {

using testing::lineCount;
using testing::scenarioBytes;
using testing::writeBytes;

using CliCheck = testing::CliScratchTest;

// Findings go to standard output and leave standard error empty, even when one of them is an error
// and the exit code is 1; a wrong command line or a missing file is reported on standard error
// instead. The tests write small scenarios, run check on them and mostly compare how the output
// starts, which pins place and severity and leaves the wording free. Lines and characters within a
// page count from 1, and a finding on a whole page shows the page alone.
TEST_F(CliCheck, ErrorsGiveOneLineEachAndExitOne)
{
    writeBytes(dir_ / "a.ssf", scenarioBytes({u"一\r\n***選択肢X1***\r\n***選択肢：1->?***", u"二"}));
    const auto r = run({"check", "a.ssf"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    ASSERT_EQ(lineCount(r.out), 2) << r.out;
    EXPECT_TRUE(r.out.starts_with("a.ssf: 1ページ 3行目 11文字目: エラー: ")) << r.out;
    EXPECT_NE(r.out.find("\na.ssf: 2ページ: 情報: "), std::string::npos) << r.out;
}

TEST_F(CliCheck, WarningsAloneExitZeroAndASoundScenarioPrintsNothing)
{
    writeBytes(dir_ / "w.ssf", scenarioBytes({u"***メモ***"}));
    const auto warned = run({"check", "w.ssf"});
    EXPECT_EQ(warned.exitCode, 0);
    EXPECT_TRUE(warned.out.starts_with("w.ssf: 1ページ 1行目 1文字目: 警告: ")) << warned.out;

    // The pause lets the player read page 1 before the move clears it.
    writeBytes(dir_ / "ok.ssf", scenarioBytes({u"一\r\n***一時停止***\r\n***ページ移動：2***", u"二\r\n***終了***"}));
    const auto sound = run({"check", "ok.ssf"});
    EXPECT_EQ(sound.exitCode, 0);
    EXPECT_TRUE(sound.out.empty()) << sound.out;
}

TEST_F(CliCheck, JsonListsRulePlaceAndMessage)
{
    // The 9 is the tenth character of the line, and the scenario has only page 1. endColumn is one
    // past the last marked character, so 10 to 11 marks the 9 alone.
    writeBytes(dir_ / "a.ssf", scenarioBytes({u"***ページ移動：9***"}));
    const auto r = run({"check", "--json", "a.ssf"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.starts_with("[\n {\"file\": \"a.ssf\", \"rule\": \"missing-page\", \"severity\": \"error\", "
                                  "\"page\": 1, \"line\": 1, \"column\": 10, \"endColumn\": 11, \"message\": \""))
        << r.out;
    EXPECT_TRUE(r.out.ends_with("\"}\n]\n")) << r.out;

    // Without findings the output is still valid JSON, an empty list, rather than nothing.
    writeBytes(dir_ / "ok.ssf", scenarioBytes({u"一"}));
    EXPECT_EQ(run({"check", "--json", "ok.ssf"}).out, "[]\n");
}

TEST_F(CliCheck, ContentAfterTheLastPageIsListedFirstAndIsNoError)
{
    writeBytes(dir_ / "t.ssf", scenarioBytes({u"***メモ***"}) + "memo\r\n\x1a");
    const auto r = run({"check", "t.ssf"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    ASSERT_EQ(lineCount(r.out), 2) << r.out;
    EXPECT_TRUE(r.out.starts_with("t.ssf: 4行目: 警告: 最後のページ（ページ 1）の後に余計な内容（7 バイト）があります。"))
        << r.out;
    EXPECT_NE(r.out.find("\nt.ssf: 1ページ 1行目 1文字目: 警告: "), std::string::npos) << r.out;

    // A lone 0x1A is only a note. Page 0 marks a finding outside the pages, and its line counts
    // through the whole file.
    writeBytes(dir_ / "eof.ssf", scenarioBytes({u"一"}) + "\x1a");
    const auto json = run({"check", "--json", "eof.ssf"});
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_TRUE(json.out.starts_with("[\n {\"file\": \"eof.ssf\", \"rule\": \"trailing-content\", \"severity\": \"note\", "
                                     "\"page\": 0, \"line\": 4, "))
        << json.out;
}

TEST_F(CliCheck, UsageErrorsAndUnreadableFiles)
{
    // The first list spells out its type because the element type of the braced range is deduced
    // from it.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"check"}, {"check", "--frob", "a.ssf"},
                                                 {"check", "a.ssf", "b.ssf"}}) {
        const auto r = run(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
    }
    const auto missing = run({"check", "none.ssf"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("none.ssf"), std::string::npos) << missing.err;
    EXPECT_EQ(run({"check", "--help"}).exitCode, 0);
}

TEST_F(CliCheck, NamesAfterADoubleDashAreFilesEvenWhenTheyLookLikeOptions)
{
    // The finding must come out as text, which shows that the name was not taken as the option as
    // well.
    writeBytes(dir_ / "--json", scenarioBytes({u"***ページ移動：9***"}));
    const auto r = run({"check", "--", "--json"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_TRUE(r.out.starts_with("--json: 1ページ 1行目 10文字目: エラー: ")) << r.out;
}

} // namespace
} // namespace velmora
