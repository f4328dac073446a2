// velmora-cli, run as the built program: exit codes, output names, messages
// and the script-line table.
#include <gtest/gtest.h>

#include <sstream>

#include "cli_runner.h"
#include "core/files/scenario_file.h"
#include "core/text/cp932.h"
#include "core/text/text.h"
#include "generator/generator.h"
#include "generator/hsp3/hsp3_target.h"

namespace velmora {
namespace {

using testing::lineCount;
using testing::readBytes;
using testing::scenarioBytes;
using testing::writeBytes;

// Builds the expected script in-process with the library's generator, so tests compare the
// program's output byte for byte without storing scripts. The vector is taken by value because it
// gets changed here.
std::string scriptOf(std::vector<std::u16string> pages)
{
    // The generator is given pages whose index is the page number, so an empty entry fills index 0
    // and the first text lands at 1.
    pages.insert(pages.begin(), u"");
    std::ostringstream out;
    // EXPECT rather than ASSERT: googletest's ASSERT macros return without a value, which a
    // function returning a string cannot do.
    EXPECT_TRUE(generateScript(pages, out).ok);
    return out.str();
}

std::string hsp3ScriptOf(std::vector<std::u16string> pages)
{
    pages.insert(pages.begin(), u"");
    std::ostringstream out;
    // The target takes the number of real pages, without the filler: two texts make a vector of
    // three and pass 2.
    EXPECT_TRUE(generateScript(pages, out, nullptr, Hsp3Target(static_cast<int>(pages.size()) - 1)).ok);
    return out.str();
}

using CliTest = testing::CliScratchTest;

// A wrong command line exits 2, while the tests below expect 1 for a build that fails on its
// files. Standard output must stay empty, so the message goes to standard error alone.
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
        {"build", "a.ssf", "--target", "hsp4"},
        {"build", "a.ssf", "--target", ""},
        {"build", "a.ssf", "--target"},
    };
    // The arguments are joined into one string only to tell which case failed.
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
    // Only the prefix is checked, so a new version number does not break the test.
    const auto version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.starts_with("velmora-cli ")) << version.out;
}

TEST_F(CliTest, DefaultOutputNames)
{
    const std::vector<std::u16string> pages = {u"こんにちは\r\n***一時停止***", u"次"};
    // Only a lower-case .ssf is replaced; any other name gets .as appended, so story.SSF becomes
    // story.SSF.as. The first two cases share story.as, so the second build runs with a script
    // already in place.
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

// hsp2 is the default and today's bytes; hsp3 writes the HSP 3 script, named
// .hsp unless -o says otherwise; any other name writes nothing.
TEST_F(CliTest, TargetChoosesTheScript)
{
    // HSP 2 works strictly from left to right, so 1+2*3 is 9 there. HSP 3 gives * precedence and
    // would yield 7, hence the parentheses (1+2)*3 expected below.
    const std::vector<std::u16string> pages = {u"こんにちは\r\n***計算：A=1+2*3***\r\n***効果音：a.wav***", u"次"};
    writeBytes(dir_ / "story.ssf", scenarioBytes(pages));
    ASSERT_EQ(run({"build", "story.ssf", "--target", "hsp2"}).exitCode, 0);
    EXPECT_EQ(readBytes(dir_ / "story.as"), scriptOf(pages));
    const auto r = run({"build", "--target", "hsp3", "story.ssf"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto hsp3 = readBytes(dir_ / "story.hsp");
    EXPECT_EQ(hsp3, hsp3ScriptOf(pages));
    EXPECT_NE(hsp3.find("        A=(1+2)*3\r\n"), std::string::npos);
    EXPECT_NE(hsp3.find("mmload \"a.wav\",1:mmplay 1"), std::string::npos);
    EXPECT_EQ(run({"build", "story.ssf", "--target", "hsp3", "-o", "game.as"}).exitCode, 0);
    EXPECT_EQ(readBytes(dir_ / "game.as"), hsp3);
    // Removed so that the last check can tell whether the refused build wrote it again. Target
    // names are matched by case, so HSP3 is a usage error with exit code 2.
    std::filesystem::remove(dir_ / "story.hsp");
    const auto wrong = run({"build", "story.ssf", "--target", "HSP3"});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_NE(wrong.err.find("hsp2"), std::string::npos) << wrong.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "story.hsp"));
}

// A formula HSP 3 cannot be given with its meaning stops the HSP 3 build at
// its line; the HSP 2 script is still made.
TEST_F(CliTest, AFormulaHsp3CannotKeepStopsItsBuildNamingTheLine)
{
    // The formula is the second line of page 1, which the message must name as page and line, not
    // as a line of the scenario file.
    writeBytes(dir_ / "f.ssf", scenarioBytes({u"a\r\n***計算：length=3***"}));
    const auto r = run({"build", "f.ssf", "--target", "hsp3"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("f.ssf: 1ページ 2行目: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("length"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "f.hsp"));
    EXPECT_EQ(run({"build", "f.ssf"}).exitCode, 0);
}

TEST_F(CliTest, OutputOptionAndOptionsAfterTheName)
{
    writeBytes(dir_ / "a.ssf", scenarioBytes({u"x"}));
    EXPECT_EQ(run({"build", "a.ssf", "-o", "out.as"}).exitCode, 0);
    EXPECT_EQ(readBytes(dir_ / "out.as"), scriptOf({u"x"}));
    // Covers the long option placed before the scenario. The name is used exactly as given, with
    // no extension added, and the final check shows that neither run also wrote the default a.as.
    EXPECT_EQ(run({"build", "--output", "second", "a.ssf"}).exitCode, 0);
    EXPECT_EQ(readBytes(dir_ / "second"), scriptOf({u"x"}));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "a.as"));
}

// Names given in UTF-8 reach the file system as the characters they are, on
// Windows too (not through the ANSI code page), and messages name them so.
TEST_F(CliTest, JapaneseFileInAJapaneseFolderBuilds)
{
    // The u8 literals make paths from UTF-8 on every platform, while the arguments to run are
    // plain strings that the runner reads as UTF-8 on Windows. The script is expected beside its
    // scenario, not in the working folder.
    const std::u8string folder = u8"物語";
    const std::u8string scenario = u8"物語/旅立ち.ssf";
    std::filesystem::create_directories(dir_ / folder);
    writeBytes(dir_ / scenario, scenarioBytes({u"旅立ちの朝"}));
    const auto r = run({"build", "物語/旅立ち.ssf"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readBytes(dir_ / std::u8string(u8"物語/旅立ち.as")), scriptOf({u"旅立ちの朝"}));

    // The folder exists and only the file is missing, so the error has to carry the Japanese name
    // back in UTF-8.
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
    // The sample must survive reading and writing unchanged to the byte, so an edit by hand has to
    // keep the writer's exact form. The -o matters too: by default the script would land beside
    // the sample in the source tree.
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
    // The unclosed command is on the third line of page 2, as the blank line before it counts. The
    // script planted next shows that a failed build leaves the earlier one untouched.
    writeBytes(dir_ / "s.ssf", scenarioBytes({u"a", u"b\r\n\r\n***計算：A"}));
    writeBytes(dir_ / "s.as", "old");
    const auto r = run({"build", "s.ssf"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(lineCount(r.err), 1);
    EXPECT_NE(r.err.find("s.ssf: 2ページ 3行目: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("***計算：A"), std::string::npos) << r.err;
    EXPECT_EQ(readBytes(dir_ / "s.as"), "old");
}

// The pages are written as they are read; a fault of the file further on is
// still the one reported, and no script is kept, whatever failed before it.
TEST_F(CliTest, FileFaultAfterTheWrittenPagesIsReportedAndKeepsTheOldScript)
{
    const std::string tail = "\"3:\"\r\n\"open text\r\n";
    struct Case {
        const char* what;
        std::string head;   // pages 1 and 2 of a file of 3 pages
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"after good pages", "3\r\n\"1:\"\r\n\"a\"\r\n\"2:\"\r\n\"b\"\r\n", {"build", "s.ssf"}},
        {"after a page that fails", "3\r\n\"1:\"\r\n\"a\"\r\n\"2:\"\r\n\"***計算：A\"\r\n", {"build", "s.ssf"}},
        {"with an output that cannot be made", "3\r\n\"1:\"\r\n\"a\"\r\n\"2:\"\r\n\"b\"\r\n",
         {"build", "s.ssf", "-o", "no/such/folder/s.as"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes;
        // The literals are UTF-8, but a scenario file is CP932, which matters for the case with
        // Japanese text.
        ASSERT_TRUE(encodeCp932(fromUtf8(c.head + tail), bytes));
        writeBytes(dir_ / "s.ssf", bytes);
        writeBytes(dir_ / "s.as", "old");
        const auto r = run(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(lineCount(r.err), 1);
        EXPECT_NE(r.err.find("（7行目）"), std::string::npos) << r.err;
        EXPECT_EQ(readBytes(dir_ / "s.as"), "old");
        // Just s.ssf and s.as may remain, so a leftover temporary file fails the test. The runner
        // has already deleted its own capture files when run returns.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 2);
    }
}

TEST_F(CliTest, UnwritableOutputExitsOne)
{
    // Missing parent folders are not created for the output; the build fails and names the path as
    // it was given.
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
