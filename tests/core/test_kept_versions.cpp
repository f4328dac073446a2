// Kept versions: a save keeps the file as it was, the newest ten stay, and
// versions of different files never mix.
#include "core/files/kept_versions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder with two subfolders, a and b, for the files being saved, and a
// root_ path for their versions. The helpers write and read whole files in binary, so the bytes
// compare exactly on every platform.
class KeptVersions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The random number keeps test processes that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("velmora-versions-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_ / "a");
        fs::create_directories(dir_ / "b");
        // Only the path is set. The folder is not created, so keepVersion has to make it, and one
        // test can put a plain file in its place.
        root_ = dir_ / "versions";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // next call reads them.
    static void put(const fs::path& path, std::string_view bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    static std::string contents(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Pads to two digits, so stamp(5) ends in 05.000. For 0 to 99 the text order is then the time
    // order; the tests stay within 0 to 12.
    static std::string stamp(int second) { return "2026-12-20_14-15-" + std::string(second < 10 ? "0" : "") + std::to_string(second) + ".000"; }

    fs::path dir_;
    fs::path root_;
};

TEST_F(KeptVersions, TheNewestTenStayNewestFirst)
{
    const fs::path file = dir_ / "a" / fs::path(u"第一章.ssf");
    // Thirteen saves are three more than the ten that stay, so versions 0, 1 and 2 must go.
    for (int i = 0; i < 13; ++i) {
        put(file, "version " + std::to_string(i));
        std::string error;
        ASSERT_TRUE(keepVersion(root_, file, stamp(i), &error)) << error;
    }
    const auto versions = keptVersions(root_, file);
    ASSERT_EQ(versions.size(), kKeptVersions);
    for (std::size_t k = 0; k < versions.size(); ++k) {
        // Newest first means k = 0 is save 12 and k = 9 is save 3.
        EXPECT_EQ(versions[k].stamp, stamp(12 - static_cast<int>(k)));
        EXPECT_EQ(contents(versions[k].path), "version " + std::to_string(12 - k));
        EXPECT_EQ(versions[k].path.parent_path(), keptVersionFolder(root_, file));
    }
    // The folder names the file; the name of each version its time.
    EXPECT_TRUE(keptVersionFolder(root_, file).filename().u16string().starts_with(u"第一章.ssf-"));
    EXPECT_EQ(versions[0].path.filename(), fs::path(stamp(12) + ".ssf"));
}

TEST_F(KeptVersions, TwoSavesInOneMillisecondKeepBoth)
{
    const fs::path file = dir_ / "a" / "x.ssf";
    // All three saves carry the same stamp, so the stamp alone cannot name or order them. The
    // later save must still be listed first.
    for (const char* bytes : {"one", "two", "three"}) {
        put(file, bytes);
        ASSERT_TRUE(keepVersion(root_, file, stamp(1)));
    }
    // The same bytes again are not kept twice.
    ASSERT_TRUE(keepVersion(root_, file, stamp(2)));
    const auto versions = keptVersions(root_, file);
    ASSERT_EQ(versions.size(), 3u);
    EXPECT_EQ(contents(versions[0].path), "three");
    EXPECT_EQ(contents(versions[1].path), "two");
    EXPECT_EQ(contents(versions[2].path), "one");
}

TEST_F(KeptVersions, FilesOfOneNameInTwoFoldersKeepApart)
{
    // Only the parent folder differs, so the version folder has to depend on the whole path and
    // not just on the file name.
    const fs::path a = dir_ / "a" / "x.ssf";
    const fs::path b = dir_ / "b" / "x.ssf";
    put(a, "from a");
    put(b, "from b");
    ASSERT_TRUE(keepVersion(root_, a, stamp(1)));
    ASSERT_TRUE(keepVersion(root_, b, stamp(2)));
    ASSERT_EQ(keptVersions(root_, a).size(), 1u);
    ASSERT_EQ(keptVersions(root_, b).size(), 1u);
    EXPECT_EQ(contents(keptVersions(root_, a)[0].path), "from a");
    EXPECT_EQ(contents(keptVersions(root_, b)[0].path), "from b");
}

TEST_F(KeptVersions, OnlyVersionsAreListed)
{
    const fs::path file = dir_ / "a" / "x.ssf";
    put(file, "x");
    ASSERT_TRUE(keepVersion(root_, file, stamp(1)));
    const fs::path folder = keptVersionFolder(root_, file);
    // Each name misses the shape of a version in one way: a temporary file with a leading dot, no
    // stamp, another extension, extra text after the stamp, or a space where the underscore
    // belongs.
    for (const char* stray : {".2026-12-20_14-15-02.000.ssf.tmp-1-2", "notes.txt", "2026-12-20_14-15-03.000.bak",
                              "2026-12-20_14-15-04.000_x.ssf", "2026-13-20 14-15-05.000.ssf"})
        put(folder / stray, "stray");
    // The name is a valid one, but it belongs to a folder, so a check of names alone would list
    // it.
    fs::create_directories(folder / "2026-12-20_14-15-06.000.ssf");
    const auto versions = keptVersions(root_, file);
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].stamp, stamp(1));
    // A file that was never saved gives an empty list.
    EXPECT_TRUE(keptVersions(root_, dir_ / "a" / "never.ssf").empty());
}

TEST_F(KeptVersions, AFailureToKeepLeavesTheFileAlone)
{
    const fs::path file = dir_ / "a" / "x.ssf";
    put(file, "precious");
    // The root cannot be a folder: a file stands in its place.
    put(root_, "in the way");
    std::string error;
    EXPECT_FALSE(keepVersion(root_, file, stamp(1), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(contents(file), "precious");
    // Here the root could be created, but the source file does not exist, which must also be
    // reported as a failure.
    EXPECT_FALSE(keepVersion(dir_ / "other", dir_ / "a" / "missing.ssf", stamp(1), &error));
}

TEST(VersionStamp, Shape)
{
    EXPECT_TRUE(isVersionStamp("2026-12-20_14-15-30.123"));
    // These are, in order: empty, without milliseconds, a space for the underscore, a letter among
    // the digits, and one digit too many.
    for (const char* bad : {"", "2026-12-20_14-15-30", "2026-12-20 14-15-30.123", "2026-12-20_14-15-3a.123", "2026-12-20_14-15-30.1234"})
        EXPECT_FALSE(isVersionStamp(bad)) << bad;
}

} // namespace
} // namespace velmora
