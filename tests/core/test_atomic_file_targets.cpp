// AtomicFile writes beside the target and renames over it: links are followed
// to the file they name, and a read-only file is refused and kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "core/files/atomic_file.h"

namespace fs = std::filesystem;

namespace {

// Checks what AtomicFile does when the target path is a read-only file or a symbolic link. The
// tests build files and links in a folder named after the process and the running test, go through
// open(), write() and commit(), and read the result back by its real path. SetUp clears what an
// earlier run under the same name may have left. Where links cannot be made, the link tests skip.
class AtomicFileTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("velmora-atomic-target-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        std::error_code ec;
        // Windows will not delete a read-only file, so the rights come back before remove_all. The
        // error code swallows the failure in tests that have no old.txt.
        fs::permissions(dir_ / "old.txt", fs::perms::owner_all, ec);
        fs::remove_all(dir_);
    }
    static void put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::string get(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Windows lets only some users make links, and Wine none at all.
    static bool makeLink(const fs::path& to, const fs::path& link)
    {
        std::error_code ec;
        fs::create_symlink(to, link, ec);
        return !ec;
    }
    static bool save(const fs::path& path, const std::string& text)
    {
        velmora::AtomicFile file(path);
        return file.open() && file.write(text) && file.commit();
    }
    fs::path dir_;
};

} // namespace

TEST_F(AtomicFileTargetTest, ReadOnlyFileIsRefusedAndKept)
{
    put(dir_ / "old.txt", "old");
    fs::permissions(dir_ / "old.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    velmora::AtomicFile file(dir_ / "old.txt");
    // On POSIX a rename needs rights to the folder and not to the file, so it would replace a
    // read-only file unless open() refuses first.
    EXPECT_FALSE(file.open());
    EXPECT_EQ(file.errorNumber(), EACCES);
    EXPECT_EQ(get(dir_ / "old.txt"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(AtomicFileTargetTest, LinkIsFollowedAndStaysALink)
{
    fs::create_directories(dir_ / "real");
    put(dir_ / "real" / "story.as", "old");
    // A relative link target is resolved from the link's own folder, so real/story.as means the
    // file under dir_.
    if (!makeLink("real/story.as", dir_ / "link.as"))
        GTEST_SKIP() << "this system does not let the tests make symbolic links";
    ASSERT_TRUE(save(dir_ / "link.as", "new"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.as"));
    EXPECT_EQ(get(dir_ / "real" / "story.as"), "new");
}

TEST_F(AtomicFileTargetTest, LinkToAFileNotYetThereCreatesIt)
{
    if (!makeLink(dir_ / "target.txt", dir_ / "link.txt"))
        GTEST_SKIP() << "this system does not let the tests make symbolic links";
    // The link dangles at this point, so the save must create the file it names and leave the link
    // itself alone.
    ASSERT_TRUE(save(dir_ / "link.txt", "made"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
    EXPECT_EQ(get(dir_ / "target.txt"), "made");
}
