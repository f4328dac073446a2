// velmora-cli, run as the built program: exit codes, output names, messages
// and the script-line table.
#include <gtest/gtest.h>

#include <sstream>

#include "cli_runner.h"
#include "core/files/scenario_file.h"
#include "generator/generator.h"

namespace velmora {
namespace {

using testing::lineCount;
using testing::readBytes;
using testing::scenarioBytes;
using testing::writeBytes;

std::string scriptOf(std::vector<std::u16string> pages)
{
    pages.insert(pages.begin(), u"");
    std::ostringstream out;
    EXPECT_TRUE(generateScript(pages, out).ok);
    return out.str();
}

using CliTest = testing::CliScratchTest;

TEST_F(CliTest, UsageErrorsExitTwoWithOneLine)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--frob"},
        {"frob"},
        {"build"},
        {"build", "--frob", "a.ssf"},
        {"build", "a.ssf", "b.ssf"},
        {"build", "a.ssf", "-o"},
        {"build", "-x", "a.ssf"},
    };
    for (const auto& args : cases) {
        const auto r = run(args);
        std::string shown;
        for (const auto& a : args)
            shown += a + " ";
        EXPECT_EQ(r.exitCode, 2) << shown;
        EXPECT_EQ(lineCount(r.err), 1) << shown << r.err;
        EXPECT_TRUE(r.err.starts_with("velmora-cli: ")) << r.err;
        EXPECT_TRUE(r.out.empty()) << shown;
    }
}

TEST_F(CliTest, HelpAndVersion)
{
    const auto help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("build"), std::string::npos);
    const auto buildHelp = run({"build", "--help"});
    EXPECT_EQ(buildHelp.exitCode, 0);
    EXPECT_NE(buildHelp.out.find("--map"), std::string::npos);
    const auto version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.starts_with("velmora-cli ")) << version.out;
}

TEST_F(CliTest, DefaultOutputNames)
{
    const std::vector<std::u16string> pages = {u"こんにちは\r\n***一時停止***", u"次"};
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"story.ssf", "story.as"},
        {"story", "story.as"},
        {"story.txt", "story.txt.as"},
        {"story.SSF", "story.SSF.as"},
    };
    for (const auto& [scenario, script] : cases) {
        writeBytes(dir_ / scenario, scenarioBytes(pages));
        const auto r = run({"build", scenario});
        EXPECT_EQ(r.exitCode, 0) << scenario << r.err;
        EXPECT_TRUE(r.err.empty()) << r.err;
        EXPECT_EQ(readBytes(dir_ / script), scriptOf(pages)) << scenario;
    }
}

TEST_F(CliTest, OutputOptionAndOptionsAfterTheName)
{
    writeBytes(dir_ / "a.ssf", scenarioBytes({u"x"}));
    EXPECT_EQ(run({"build", "a.ssf", "-o", "out.as"}).exitCode, 0);
    EXPECT_EQ(readBytes(dir_ / "out.as"), scriptOf({u"x"}));
    EXPECT_EQ(run({"build", "--output", "second", "a.ssf"}).exitCode, 0);
    EXPECT_EQ(readBytes(dir_ / "second"), scriptOf({u"x"}));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "a.as"));
}

// Names given in UTF-8 reach the file system as the characters they are, on
// Windows too (not through the ANSI code page), and messages name them so.
TEST_F(CliTest, JapaneseFileInAJapaneseFolderBuilds)
{
    const std::u8string folder = u8"物語";
    const std::u8string scenario = u8"物語/旅立ち.ssf";
    std::filesystem::create_directories(dir_ / folder);
    writeBytes(dir_ / scenario, scenarioBytes({u"旅立ちの朝"}));
    const auto r = run({"build", "物語/旅立ち.ssf"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readBytes(dir_ / std::u8string(u8"物語/旅立ち.as")), scriptOf({u"旅立ちの朝"}));

    const auto missing = run({"build", "物語/帰り道.ssf"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("帰り道.ssf"), std::string::npos) << missing.err;
}

TEST_F(CliTest, MissingScenarioExitsOneNamingTheFile)
{
    const auto r = run({"build", "nothing.ssf"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(lineCount(r.err), 1);
    EXPECT_NE(r.err.find("nothing.ssf"), std::string::npos) << r.err;
}

TEST_F(CliTest, InvalidScenarioExitsOneNamingFileAndLine)
{
    writeBytes(dir_ / "bad.ssf", "1\r\n\"1:\"\r\n\"open text\r\n");
    const auto r = run({"build", "bad.ssf"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(lineCount(r.err), 1);
    EXPECT_NE(r.err.find("bad.ssf"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("（3行目）"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "bad.as"));
}

TEST_F(CliTest, SampleScenarioBuildsAndIsInTheWritersOwnForm)
{
    const auto sample = std::filesystem::path(VELMORA_SOURCE_DIR) / "examples/sample.ssf";
    const auto bytes = readBytes(sample);
    const auto data = readScenario(bytes);
    ASSERT_TRUE(data);
    std::string rewritten;
    ASSERT_TRUE(writeScenario(*data, rewritten));
    EXPECT_EQ(rewritten, bytes);
    EXPECT_EQ(run({"build", sample.string(), "-o", "sample.as"}).exitCode, 0);
}

TEST_F(CliTest, GenerationFailureNamesPageAndLineAndKeepsTheOldScript)
{
    writeBytes(dir_ / "s.ssf", scenarioBytes({u"a", u"b\r\n\r\n***計算：A"}));
    writeBytes(dir_ / "s.as", "old");
    const auto r = run({"build", "s.ssf"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(lineCount(r.err), 1);
    EXPECT_NE(r.err.find("s.ssf: 2ページ 3行目: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("***計算：A"), std::string::npos) << r.err;
    EXPECT_EQ(readBytes(dir_ / "s.as"), "old");
}

TEST_F(CliTest, UnwritableOutputExitsOne)
{
    writeBytes(dir_ / "s.ssf", scenarioBytes({u"a"}));
    const auto r = run({"build", "s.ssf", "-o", "no/such/folder/s.as"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("no/such/folder/s.as"), std::string::npos) << r.err;
}

TEST_F(CliTest, MapWritesTheScriptLineTableBesideTheScript)
{
    writeBytes(dir_ / "m.ssf", scenarioBytes({u"a\r\n***文字色：赤***", u"b"}));
    ASSERT_EQ(run({"build", "m.ssf", "--map"}).exitCode, 0);
    // Prelude 236 lines, then *Page1 (237), Print "a" (238), two colour lines,
    // END, *Page2, Print "b".
    EXPECT_EQ(readBytes(dir_ / "m.as.map"), "238\t1\t1\n239\t1\t2\n240\t1\t2\n243\t2\t1\n");
}

} // namespace
} // namespace velmora
