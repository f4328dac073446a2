// Pictures of the game folder are read and decoded once per run, and again
// only when the file changes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "player/engine.h"
#include "player/headless_host.h"
#include "player/script_program.h"

namespace fs = std::filesystem;
using namespace velmora::player;

namespace {

// A 2 x 1 bottom-up 24-bit BMP of the given colour.
std::string bmp(unsigned char blue)
{
    std::string b = "BM";
    // The length 32 is passed because the literal holds zero bytes; without it the string would
    // stop at the first of them.
    b += std::string("\x3E\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0", 32);
    b += std::string(20, '\0');
    b += std::string(1, static_cast<char>(blue)) + std::string("\0\0\0\0\xFF\0\0", 7);
    return b;
}

// Each test gets a folder of its own, named by process id and test name, so tests running side by
// side do not touch each other's p.bmp.
class MediaCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("velmora-media-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left behind by an earlier process with the same id would bring in stale files,
        // so it is removed first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // file before a test loads them.
        std::ofstream(dir_ / "p.bmp", std::ios::binary) << bmp(0xFF);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

} // namespace

TEST_F(MediaCache, APictureLoadedInALoopIsDecodedOnce)
{
    // The script asks for the same file 100 times, yet the count below must stay at 1.
    auto program = compileScript("repeat 100\nPicLoad \"p.bmp\",1\nloop\n");
    HeadlessHost host;
    host.setGameFolder(dir_);
    Engine e(program, host);
    ASSERT_EQ(e.run(10000), RunStatus::Ended);
    EXPECT_EQ(host.pictureDecodes(), 1u);
    // Copies of the host (route snapshots) share what was decoded.
    HeadlessHost copy = host;
    EXPECT_TRUE(copy.loadPicture(0, "p.bmp", 1, 0, 0));
    EXPECT_EQ(host.pictureDecodes(), 1u);
}

TEST_F(MediaCache, AChangedFileIsReadAgain)
{
    HeadlessHost host;
    host.setGameFolder(dir_);
    ASSERT_TRUE(host.loadPicture(0, "p.bmp", 0, 0, 0));
    EXPECT_EQ(host.surface(0)->pixel(0, 0), (Rgb{0, 0, 0xFF}));
    std::ofstream(dir_ / "p.bmp", std::ios::binary) << bmp(0x80);
    // The new picture has the same 62 bytes in length as the old one, and both writes may fall
    // within one tick of the file clock. Moving the time on by two seconds makes the change
    // visible.
    fs::last_write_time(dir_ / "p.bmp", fs::last_write_time(dir_ / "p.bmp") + std::chrono::seconds(2));
    ASSERT_TRUE(host.loadPicture(0, "p.bmp", 0, 0, 0));
    EXPECT_EQ(host.surface(0)->pixel(0, 0), (Rgb{0, 0, 0x80}));
    EXPECT_EQ(host.pictureDecodes(), 2u);
}

TEST_F(MediaCache, RefusedPicturesSayWhy)
{
    fs::create_directory(dir_ / "folder.bmp");
    HeadlessHost host;
    host.setGameFolder(dir_);
    EXPECT_FALSE(host.loadPicture(0, "folder.bmp", 0, 0, 0));
    EXPECT_EQ(host.fileProblem("folder.bmp"), u"ファイルではなくフォルダーです");
    EXPECT_FALSE(host.loadPicture(0, "../p.bmp", 0, 0, 0));
    EXPECT_EQ(host.fileProblem("../p.bmp"), u"ゲームのフォルダーの外を指しています");
    EXPECT_FALSE(host.loadPicture(0, "missing.bmp", 0, 0, 0));
    // A missing file is refused too, but its problem text is empty, unlike that of a folder or a
    // path that leaves the game folder.
    EXPECT_EQ(host.fileProblem("missing.bmp"), u"");
}

// Drawing counts into the engine's work by its pixels, statements by one.
TEST(EngineWork, DrawingCountsByItsPixels)
{
    auto program = compileScript("a=1\nboxf 0,0,639,479\n");
    HeadlessHost host;
    Engine e(program, host);
    ASSERT_EQ(e.run(1), RunStatus::Budget);
    EXPECT_EQ(e.work(), 1);
    // The box covers both corners, 0 to 639 by 0 to 479, which is 307,200 pixels. It is one step,
    // but its pixels are added to the work on top of the two statements.
    ASSERT_EQ(e.run(1), RunStatus::Budget);
    EXPECT_EQ(e.steps(), 2);
    EXPECT_EQ(e.work(), 2 + 640 * 480 / Engine::PixelsPerWorkStep);
}
