// velmora-cli play and routes on the sample branching scenario: transcripts
// and reports compared with the expected files, exit codes, usage errors.
#include <gtest/gtest.h>

#include "cli_runner.h"

namespace {

using velmora::testing::readBytes;
using velmora::testing::runCli;

// kExample is built from kSource, so this order must stay: globals in one file are initialized
// from top to bottom.
const std::filesystem::path kSource(VELMORA_SOURCE_DIR);
const std::string kExample = (kSource / "examples" / "branching.ssf").string();

// One run of the example. The first of args is the command itself and goes before the scenario;
// the others go after it.
struct ExpectedRun {
    std::vector<std::string> args;   // after the scenario
    const char* expectedFile;        // in tests/cli/play_cases
    int exitCode;
};

class BranchingExample : public ::testing::TestWithParam<ExpectedRun> {};

TEST_P(BranchingExample, PrintsTheExpectedOutput)
{
    // The scenario is put in second place: {"play", "--keys", "3"} runs as play, the path of
    // branching.ssf, --keys, 3. args must hold at least the command.
    std::vector<std::string> args = {GetParam().args[0], kExample};
    args.insert(args.end(), GetParam().args.begin() + 1, GetParam().args.end());
    auto run = runCli(std::filesystem::temp_directory_path(), args);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err;
    // The whole output has to match, so a change of wording means a change to the expected file.
    // stderr stays empty even for runs that exit 1, because their findings belong to the report on
    // stdout.
    EXPECT_EQ(run.out, readBytes(kSource / "tests" / "cli" / "play_cases" / GetParam().expectedFile));
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Runs, BranchingExample, ::testing::Values(
    // Left, the pause, the conditional line on page 4, the end.
    ExpectedRun{{"play", "--keys", "1 SPACE SPACE"}, "branching_left.txt", 0},
    // Right, then the branch still going to "?": an error with its page and line.
    ExpectedRun{{"play", "--keys", "2 2"}, "branching_unedited.txt", 1},
    // Key 3 has no branch: the game runs into the END after page 1.
    ExpectedRun{{"play", "--keys", "3"}, "branching_no_branch.txt", 0},
    ExpectedRun{{"routes"}, "branching_routes.txt", 1},
    ExpectedRun{{"routes", "--json"}, "branching_routes.json", 1},
    ExpectedRun{{"routes", "--to", "4"}, "branching_to4.txt", 0}
));

// No keys are given; the limit alone has to end the run, and reaching it counts as a failure.
TEST(PlayCommand, StopsAtTheStepLimit)
{
    auto run = runCli(std::filesystem::temp_directory_path(), {"play", kExample, "--max-steps", "20"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("終了: 上限の 20 ステップに達しました"), std::string::npos) << run.out;
}

TEST(PlayCommand, StartsAtTheGivenPage)
{
    // Page 5 has no route from the start of the game, as the routes test below shows, so --start
    // is what gets the run there. The one SPACE answers its key wait and the game ends.
    auto run = runCli(std::filesystem::temp_directory_path(), {"play", kExample, "--start", "5", "--keys", "SPACE"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("ページ 5\n文章: ここには誰も来ない。\nキー待ち → SPACE\n終了"), std::string::npos) << run.out;
}

TEST(RoutesCommand, AnUnreachablePageHasNoRoute)
{
    // Finding no route is an answer, printed on stdout, but it still gives exit 1 so that a script
    // can tell.
    auto run = runCli(std::filesystem::temp_directory_path(), {"routes", kExample, "--to", "5"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "ページ 5 へ行く道は見つかりませんでした\n");
}

// The message is a fragment looked for anywhere in stderr, which leaves the text around it free to
// change.
struct UsageCase {
    std::vector<std::string> args;
    const char* message;
};

class PlayRoutesUsage : public ::testing::TestWithParam<UsageCase> {};

// Bad arguments exit 2 and print nothing on stdout, which sets them apart from runs that fail with
// exit 1.
TEST_P(PlayRoutesUsage, IsRejectedWithExitTwo)
{
    auto run = runCli(std::filesystem::temp_directory_path(), GetParam().args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

// The scenario names are placeholders that these tests never create. In "SPACE ENTER" the first
// key is valid, so the case proves that later keys are checked too and that the bad one is named.
INSTANTIATE_TEST_SUITE_P(Errors, PlayRoutesUsage, ::testing::Values(
    UsageCase{{"play"}, "シナリオのファイルを指定してください"},
    UsageCase{{"play", "a.ssf", "--frob"}, "play の不明なオプション「--frob」"},
    UsageCase{{"play", "a.ssf", "--keys", "SPACE ENTER"}, "キー「ENTER」は使えません"},
    UsageCase{{"play", "a.ssf", "--max-steps", "0"}, "「--max-steps」には 1 以上の整数"},
    UsageCase{{"play", "a.ssf", "--start"}, "「--start」の後に値がありません"},
    UsageCase{{"routes", "a.ssf", "b.ssf"}, "シナリオは一つだけ"},
    UsageCase{{"routes", "a.ssf", "--to", "x"}, "「--to」には 1 以上の整数"}
));

// The arguments are well formed here, so a file that cannot be found is a failed run with exit 1,
// not a usage error.
TEST(PlayCommand, AMissingScenarioIsAFailure)
{
    auto run = runCli(std::filesystem::temp_directory_path(), {"play", "no-such-file.ssf"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("no-such-file.ssf"), std::string::npos);
}

} // namespace
