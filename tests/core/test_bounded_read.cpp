// Reading whole files that must be regular and bounded: what is refused
// is refused before a byte is read, and named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/bounded_read.h"
#include "core/files/scenario_file.h"
#include "core/text/text.h"

namespace fs = std::filesystem;
using velmora::ReadFailure;

namespace {

class BoundedRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("velmora-bounded-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // A file of that size that takes no room on the disk.
    fs::path sparse(const char* name, std::uintmax_t size)
    {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary).put('1');
        fs::resize_file(path, size);
        return path;
    }
    fs::path dir_;
};

} // namespace

#ifndef _WIN32
// POSIX only: FIFOs and /dev/zero.
TEST_F(BoundedRead, SpecialFilesAreRefusedByKind)
{
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder");
    struct Case {
        fs::path path;
        velmora::FileKind kind;
        std::u16string reason;
    };
    for (const Case& c : {Case{dir_ / "fifo", velmora::FileKind::Fifo, u"ファイルではなく名前付きパイプ (FIFO)です"},
                          Case{dir_ / "folder", velmora::FileKind::Folder, u"ファイルではなくフォルダーです"},
                          Case{"/dev/zero", velmora::FileKind::Device, u"ファイルではなくデバイスです"}}) {
        ReadFailure failure;
        EXPECT_FALSE(velmora::readBoundedFile(c.path, 1 << 20, &failure).has_value()) << c.path;
        EXPECT_EQ(failure.why, ReadFailure::Why::NotRegular) << c.path;
        EXPECT_EQ(failure.kind, c.kind) << c.path;
        EXPECT_EQ(velmora::readFailureReason(failure), c.reason) << c.path;
    }
}
#endif

TEST_F(BoundedRead, TheCapIsInclusive)
{
    const auto path = sparse("story.ssf", 4096);
    EXPECT_EQ(velmora::readBoundedFile(path, 4096)->size(), 4096u);
    ReadFailure failure;
    EXPECT_FALSE(velmora::readBoundedFile(path, 4095, &failure).has_value());
    EXPECT_EQ(failure.why, ReadFailure::Why::TooLarge);
    EXPECT_EQ(failure.size, 4096u);
    EXPECT_EQ(velmora::readFailureReason(failure), u"大きすぎます (4096 バイト。上限は 4095 バイト)");
}

// A scenario file is read whole, so what the read holds is what peaks: the
// bytes of the file and not twice as many, as a string grown at its end
// would hold.
TEST_F(BoundedRead, AFileIsHeldInAboutItsOwnSize)
{
    for (std::uintmax_t size : {std::uintmax_t{0}, std::uintmax_t{1}, std::uintmax_t{5} << 20}) {
        const auto path = sparse("story.ssf", size);
        const auto bytes = velmora::readBoundedFile(path, 64u << 20);
        ASSERT_TRUE(bytes.has_value()) << size;
        EXPECT_EQ(bytes->size(), size);
        EXPECT_LE(bytes->capacity(), size + 64) << size;
    }
}

TEST_F(BoundedRead, AMissingFileIsNamedAsSuch)
{
    ReadFailure failure;
    EXPECT_FALSE(velmora::readBoundedFile(dir_ / "missing", 10, &failure).has_value());
    EXPECT_EQ(velmora::readFailureReason(failure), u"ファイルがありません");
}

// The scenario reader's cap: far above real scenarios, checked before reading.
TEST_F(BoundedRead, TheScenarioReaderRefusesFilesOverItsCap)
{
    const auto path = sparse("huge.ssf", velmora::MaxScenarioFileBytes + 1);
    velmora::Diagnostic error;
    EXPECT_FALSE(velmora::readScenarioFile(path, &error).has_value());
    EXPECT_NE(error.message.find(u"大きすぎます (65 MB。上限は 64 MB)"), std::u16string::npos)
        << velmora::toUtf8(error.message);
}

#ifndef _WIN32
// POSIX only: FIFOs and /dev/zero.
TEST_F(BoundedRead, TheScenarioReaderRefusesAnEndlessDevice)
{
    velmora::Diagnostic error;
    EXPECT_FALSE(velmora::readScenarioFile("/dev/zero", &error).has_value());
    EXPECT_NE(error.message.find(u"デバイス"), std::u16string::npos) << velmora::toUtf8(error.message);
}
#endif
