// Replacing a file the user keeps: the old file survives every failure.
#include "core/files/atomic_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Checks through real files in a fresh temporary folder that AtomicFile swaps in new content only
// at commit(). A typical test puts an old file in place, opens an AtomicFile on the same path,
// writes, and then commits or stops short. Afterwards it reads the target back and counts the
// folder's entries, since a leftover working file would show up there. The random folder name
// keeps runs apart, and TearDown removes the whole tree.
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("velmora-atomic-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string contents(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void put(const fs::path& path, std::string_view bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Hidden files count too, so 1 means the target stands alone with no working file beside it.
    // Subfolders are not entered.
    std::size_t filesInDir() const { return std::distance(fs::directory_iterator(dir_), fs::directory_iterator()); }

    fs::path dir_;
};

TEST_F(AtomicFileTest, CommitReplacesTheFileAndKeepsItsPermissions)
{
    const auto target = dir_ / "story.ssf";
    put(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    AtomicFile file(target);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("new "));
    ASSERT_TRUE(file.write("bytes"));
    // Two write() calls have succeeded, yet the target must still read "old": the new bytes wait
    // elsewhere until commit().
    EXPECT_EQ(contents(target), "old");
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(contents(target), "new bytes");
#ifndef _WIN32   // Windows keeps no permission bits, only a read-only attribute
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
#endif
    EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(AtomicFileTest, AnUncommittedFileLeavesTheOldOneAndNoTrace)
{
    const auto target = dir_ / "story.ssf";
    put(target, "old");
    {
        // Leaving this block destroys the AtomicFile without a commit, and that alone must clear
        // away the half-written file.
        AtomicFile file(target);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("half"));
    }
    EXPECT_EQ(contents(target), "old");
    EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(AtomicFileTest, AMissingFolderIsReportedAtOpen)
{
    AtomicFile file(dir_ / "missing" / "story.ssf");
    EXPECT_FALSE(file.open());
    EXPECT_EQ(file.errorNumber(), ENOENT);
    EXPECT_FALSE(file.error().empty());
    // A caller that ignores the failed open() still gets false from both later calls.
    EXPECT_FALSE(file.write("x"));
    EXPECT_FALSE(file.commit());
}

TEST_F(AtomicFileTest, AFailedRenameLeavesTheTargetAndNoTrace)
{
    // A folder that takes the target's name after open(): the rename fails.
    const auto target = dir_ / "story.ssf";
    AtomicFile file(target);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("new"));
    fs::create_directory(target);
    put(target / "inside", "kept");
    EXPECT_FALSE(file.commit());
    EXPECT_NE(file.errorNumber(), 0);
    EXPECT_EQ(contents(target / "inside"), "kept");
    EXPECT_EQ(filesInDir(), 1u);
}

} // namespace
} // namespace velmora
