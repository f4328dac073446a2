// The command line against hostile files: special files where a script or
// a scenario should be, a full disk, endless input, a huge count line,
// exhausted memory. Each case checks the exit code, the files afterwards and
// the message.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "cli_runner.h"
#include "core/text/text.h"

using velmora::testing::CliScratchTest;
using velmora::testing::readBytes;
using velmora::testing::scenarioBytes;
using velmora::testing::writeBytes;
namespace fs = std::filesystem;

namespace {

std::size_t characters(const std::string& utf8) { return velmora::fromUtf8(utf8).size(); }

// One line, within the bound, no control bytes.
void expectOneCleanLine(const std::string& err)
{
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_LE(characters(err.substr(0, err.size() - 1)), 300u) << err;
    for (unsigned char c : err.substr(0, err.size() - 1))
        EXPECT_GE(c, 0x20) << err;
}

std::vector<std::string> hiddenFiles(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(".") && !entry.path().filename().string().starts_with(".cli-"))
            names.push_back(entry.path().filename().string());
    return names;
}

} // namespace

class CliHostileFiles : public CliScratchTest {
protected:
    void SetUp() override
    {
        CliScratchTest::SetUp();
        writeBytes(dir_ / "story.ssf", scenarioBytes({u"はじめ"}));
    }
};

#ifndef _WIN32
// POSIX only: FIFOs, devices, file size and memory limits set through the shell.
TEST_F(CliHostileFiles, SpecialOutputsAreRefusedAndKept)
{
    ASSERT_EQ(::mkfifo((dir_ / "fifo.as").c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder.as");
    struct Case {
        const char* output;
        const char* words;
    };
    for (const Case& c : {Case{"fifo.as", "名前付きパイプ (FIFO)"}, Case{"folder.as", "フォルダー"}}) {
        const auto r = run({"build", "story.ssf", "-o", c.output});
        EXPECT_EQ(r.exitCode, 1) << c.output;
        expectOneCleanLine(r.err);
        EXPECT_NE(r.err.find(c.output), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("空き"), std::string::npos) << r.err;   // no talk of disk space
        EXPECT_TRUE(hiddenFiles(dir_).empty());
    }
    EXPECT_TRUE(fs::is_fifo(dir_ / "fifo.as"));
    EXPECT_TRUE(fs::is_directory(dir_ / "folder.as"));
}
#endif

// The map cannot be written (a folder has its name): the script is not
// replaced either, and the message names the map file and why.
TEST_F(CliHostileFiles, AMapThatCannotBeWrittenKeepsTheOldScript)
{
    writeBytes(dir_ / "story.as", "old script");
    fs::create_directory(dir_ / "story.as.map");
    const auto r = run({"build", "story.ssf", "--map"});
    EXPECT_EQ(r.exitCode, 1);
    expectOneCleanLine(r.err);
    EXPECT_NE(r.err.find("story.as.map"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("フォルダー"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Is a directory"), std::string::npos) << r.err;
    EXPECT_EQ(readBytes(dir_ / "story.as"), "old script");
    EXPECT_TRUE(hiddenFiles(dir_).empty());
}

TEST_F(CliHostileFiles, ScriptAndMapAreWrittenTogether)
{
    writeBytes(dir_ / "story.as", "old script");
    writeBytes(dir_ / "story.as.map", "old map");
    const auto r = run({"build", "story.ssf", "--map"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(readBytes(dir_ / "story.as"), "old script");
    EXPECT_EQ(readBytes(dir_ / "story.as.map"), "238\t1\t1\n");
    EXPECT_TRUE(hiddenFiles(dir_).empty());
}

#ifndef _WIN32
// POSIX only: FIFOs, devices, file size and memory limits set through the shell.
// A disk that fills up: a small file system of its own where the machine
// lets the test make one (a user and mount namespace), otherwise skipped;
// the unit tests of AtomicFile inject the same failure.
TEST_F(CliHostileFiles, AFullDiskIsNamedAndBothFilesStay)
{
    const auto disk = dir_ / "disk";
    fs::create_directory(disk);
    std::u16string big;
    for (int i = 0; i < 20000; ++i)
        big += u"長い行の文章です。\r\n";
    writeBytes(dir_ / "big.ssf", scenarioBytes({big}));
    const std::string script = "cd " + velmora::testing::shellQuote(disk.string()) +
                               " && printf old > big.as && printf oldmap > big.as.map && " +
                               velmora::testing::shellQuote(VELMORA_CLI) + " build ../big.ssf -o big.as --map 2>err; " +
                               "echo $? > code; cp big.as big.as.map err code ..";
    const std::string command = "unshare -rm sh -c " +
                                velmora::testing::shellQuote("mount -t tmpfs -o size=256k tmpfs " + disk.string() +
                                                             " || exit 99; " + script) +
                                " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 99 || !fs::exists(dir_ / "code"))
        GTEST_SKIP() << "no small file system can be made here";
    EXPECT_EQ(readBytes(dir_ / "code"), "1\n");
    const auto err = readBytes(dir_ / "err");
    expectOneCleanLine(err);
    EXPECT_NE(err.find("ディスクに空きがありません"), std::string::npos) << err;
    EXPECT_EQ(readBytes(dir_ / "big.as"), "old");
    EXPECT_EQ(readBytes(dir_ / "big.as.map"), "oldmap");
}
#endif

#ifndef _WIN32
// POSIX only: FIFOs, devices, file size and memory limits set through the shell.
TEST_F(CliHostileFiles, SpecialAndHugeScenariosAreRefusedBeforeReading)
{
    ASSERT_EQ(::mkfifo((dir_ / "fifo.ssf").c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder.ssf");
    {
        std::ofstream(dir_ / "huge.ssf", std::ios::binary).put('1');
        fs::resize_file(dir_ / "huge.ssf", 65ull * 1024 * 1024);   // takes no room
    }
    struct Case {
        std::string file;
        const char* words;
    };
    for (const Case& c : {Case{"fifo.ssf", "名前付きパイプ (FIFO)"}, Case{"folder.ssf", "フォルダー"},
                          Case{"/dev/zero", "デバイス"}, Case{"huge.ssf", "大きすぎます (65 MB。上限は 64 MB)"}}) {
        for (const char* command : {"check", "build", "play"}) {
            const auto r = run({command, c.file});
            EXPECT_EQ(r.exitCode, 1) << command << " " << c.file;
            expectOneCleanLine(r.err);
            EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
        }
    }
}
#endif

// 100 KB of digits between terminal escapes (retitle, bell, clear screen):
// one short line that quotes the head of it, escaped.
TEST_F(CliHostileFiles, ALongCountLineWithEscapesGivesOneShortLine)
{
    writeBytes(dir_ / "count.ssf", "\x1b]0;owned\x07" + std::string(100000, '9') + "\x1b[2J\r\n\"1:\"\r\n\"a\"\r\n");
    const auto r = run({"check", "count.ssf"});
    EXPECT_EQ(r.exitCode, 1);
    expectOneCleanLine(r.err);
    EXPECT_NE(r.err.find("\\x1B]0;owned\\x07"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("…」が数ではありません"), std::string::npos) << r.err;
}

TEST_F(CliHostileFiles, AnArgumentWithControlCharactersIsShownEscaped)
{
    const auto r = run({"build", "story.ssf", "--bogus\x1b[31m" + std::string(1000, 'x')});
    EXPECT_EQ(r.exitCode, 2);
    expectOneCleanLine(r.err);
    EXPECT_NE(r.err.find("\\x1B[31m"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;   // the advice after the quote stays
}

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_ASAN 1
#endif
#endif

#ifndef _WIN32
// POSIX only: FIFOs, devices, file size and memory limits set through the shell.
// Memory runs out inside a command: one line saying so, exit 1, no abort.
// (A sanitizer build reserves more address space than the limit allows.)
TEST_F(CliHostileFiles, RunningOutOfMemoryIsReported)
{
#ifdef VELMORA_ASAN
    GTEST_SKIP() << "address space limits do not mix with AddressSanitizer";
#else
    // 40 MB of one page's text: within the reader's cap, beyond the memory left.
    writeBytes(dir_ / "big.ssf", "1\r\n\"1:\"\r\n\"" + std::string(40 << 20, 'a') + "\"\r\n");
    const std::string command = "cd " + velmora::testing::shellQuote(dir_.string()) + " && ulimit -v 120000 && " +
                                velmora::testing::shellQuote(VELMORA_CLI) + " check big.ssf >/dev/null 2>err; echo $? >code";
    ASSERT_EQ(std::system(("sh -c " + velmora::testing::shellQuote(command)).c_str()), 0);
    EXPECT_EQ(readBytes(dir_ / "code"), "1\n");
    const auto err = readBytes(dir_ / "err");
    expectOneCleanLine(err);
    EXPECT_NE(err.find("メモリが足りない"), std::string::npos) << err;
#endif
}
#endif
