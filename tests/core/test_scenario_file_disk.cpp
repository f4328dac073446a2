// Saving and opening scenario files on disk: messages name the file, and a
// failed save leaves the old file as it was.
#include "core/files/scenario_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "core/text/text.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Runs saves and loads in a fresh temporary folder that SetUp makes and TearDown removes around
// each test. The tests place bytes or folders there, call readScenarioFile or writeScenarioFile,
// then check the message, the bytes left on disk and often the number of entries in the folder.
// That number would reveal a helper file left behind by a save.
class ScenarioFileDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("velmora-ssf-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        // One test takes away the folder's write permission, without which its contents can't be
        // deleted, so it is given back first. The error code keeps a failure here from throwing
        // before the removal.
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_);
    }

    static std::string contents(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the next call opens the file.
    static void put(const fs::path& path, std::string_view bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    std::size_t filesInDir() const { return std::distance(fs::directory_iterator(dir_), fs::directory_iterator()); }
    static bool mentions(const Diagnostic& error, const fs::path& path)
    {
        return error.message.find(fromUtf8(path.string())) != std::u16string::npos;
    }

    fs::path dir_;
    const ScenarioData sample_{{u"1:序章", u"2:"}, {u"こんにちは\r\n***一時停止***\r\n", u""}};
};

TEST_F(ScenarioFileDisk, SavedScenarioOpensAgain)
{
    const auto path = dir_ / "物語.ssf";
    Diagnostic error;
    ASSERT_TRUE(writeScenarioFile(sample_, path, &error)) << toUtf8(error.message);
    const auto data = readScenarioFile(path, &error);
    ASSERT_TRUE(data.has_value()) << toUtf8(error.message);
    EXPECT_EQ(data->entries, sample_.entries);
    EXPECT_EQ(data->texts, sample_.texts);
    // The count line takes 3 bytes, the first heading 10, its text 13 + 16 + 3 and page 2 another
    // 6 + 4; kana and kanji take two bytes each.
    EXPECT_EQ(contents(path).size(), 55u);   // the seven lines of the two-page example
    EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(ScenarioFileDisk, ReadFaultsNameTheFileAndTheLine)
{
    const auto path = dir_ / "broken.ssf";
    put(path, "1\r\n\"1:\"\r\n\"unterminated\r\n");
    Diagnostic error;
    EXPECT_FALSE(readScenarioFile(path, &error).has_value());
    EXPECT_EQ(error.line, 3);
    EXPECT_TRUE(mentions(error, path)) << toUtf8(error.message);
    EXPECT_NE(error.message.find(u"（3行目）。ページ 1 の本文が閉じられていません"), std::u16string::npos);
}

// Opening a FIFO for reading would wait for a writer that may never come.
TEST_F(ScenarioFileDisk, APipeIsRefusedWithoutWaitingForAWriter)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no named pipes in the file system";
#else
    const auto path = dir_ / "pipe.ssf";
    // Mode 0600 lets the owner read the pipe, so the refusal must come from its kind and not from
    // a missing permission.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    Diagnostic error;
    EXPECT_FALSE(readScenarioFile(path, &error).has_value());
    EXPECT_TRUE(mentions(error, path)) << toUtf8(error.message);
    EXPECT_NE(error.message.find(u"名前付きパイプ (FIFO)"), std::u16string::npos) << toUtf8(error.message);
#endif
}

TEST_F(ScenarioFileDisk, FilesThatCannotBeOpenedAreNamed)
{
    struct Case {
        fs::path path;
        std::u16string reason;
    };
    fs::create_directory(dir_ / "folder.ssf");
    for (const Case& c : {Case{dir_ / "missing.ssf", u"ファイルがありません"},
                          Case{dir_ / "folder.ssf", u"フォルダーです"}}) {
        Diagnostic error;
        EXPECT_FALSE(readScenarioFile(c.path, &error).has_value());
        EXPECT_TRUE(mentions(error, c.path)) << toUtf8(error.message);
        EXPECT_NE(error.message.find(c.reason), std::u16string::npos) << toUtf8(error.message);
    }
}

TEST_F(ScenarioFileDisk, RefusedScenarioLeavesTheOldFileUntouched)
{
    const auto path = dir_ / "story.ssf";
    put(path, "old bytes");
    // The half-width quotes get this text refused for its contents, and by then the save must not
    // have truncated the old file.
    const ScenarioData quoted{{u"1:"}, {u"彼は\"はい\"と言った"}};
    Diagnostic error;
    EXPECT_FALSE(writeScenarioFile(quoted, path, &error));
    EXPECT_EQ(error.page, 1);
    EXPECT_TRUE(mentions(error, path)) << toUtf8(error.message);
    EXPECT_EQ(contents(path), "old bytes");
    EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(ScenarioFileDisk, SavingIntoAMissingFolderCreatesNothing)
{
    const auto path = dir_ / "missing" / "story.ssf";
    Diagnostic error;
    EXPECT_FALSE(writeScenarioFile(sample_, path, &error));
    EXPECT_TRUE(mentions(error, path)) << toUtf8(error.message);
    EXPECT_NE(error.message.find(u"保存先のフォルダーがありません"), std::u16string::npos) << toUtf8(error.message);
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(ScenarioFileDisk, SavingOverAFolderLeavesIt)
{
    const auto path = dir_ / "story.ssf";
    fs::create_directory(path);
    Diagnostic error;
    EXPECT_FALSE(writeScenarioFile(sample_, path, &error));
    EXPECT_TRUE(mentions(error, path)) << toUtf8(error.message);
    EXPECT_TRUE(fs::is_directory(path));
    // The one entry is the folder itself.
    EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(ScenarioFileDisk, SavingIntoAReadOnlyFolderKeepsTheOldFile)
{
    const auto path = dir_ / "story.ssf";
    put(path, "old bytes");
    // The folder can still be listed and entered, but on POSIX systems no new name can be created
    // in it. The old file keeps its own write permission, so a save that overwrote it in place
    // would succeed; the expected refusal relies on a save that creates something in the folder
    // first.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    // If the probe opens, permissions don't bind this user and the test could prove nothing.
    // TearDown still runs after a skip and removes the probe.
    if (std::ofstream(dir_ / "probe"))
        GTEST_SKIP() << "this user can write into a read-only folder (running as root?)";
    Diagnostic error;
    EXPECT_FALSE(writeScenarioFile(sample_, path, &error));
    EXPECT_TRUE(mentions(error, path)) << toUtf8(error.message);
    EXPECT_NE(error.message.find(u"書き込みの権限がありません"), std::u16string::npos) << toUtf8(error.message);
    EXPECT_EQ(contents(path), "old bytes");
}

} // namespace
} // namespace velmora
