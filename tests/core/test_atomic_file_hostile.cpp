// AtomicFile against what a user's folder may hold: special files in the
// target's place, leftovers of interrupted writes, failing writes, a folder
// that refuses new files.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#endif

#include "core/files/atomic_file.h"
#include "core/text/text.h"

namespace fs = std::filesystem;
using velmora::AtomicFile;
using velmora::FileKind;

namespace {

class AtomicFileHostile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("velmora-atomic-hostile-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    static void put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::string get(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> all;
        for (const auto& entry : fs::directory_iterator(dir_))
            all.push_back(entry.path().filename().string());
        std::sort(all.begin(), all.end());
        return all;
    }
    fs::path dir_;
};

#ifndef _WIN32
bool makeSocket(const fs::path& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.string().size() >= sizeof address.sun_path)
        return false;
    std::strcpy(address.sun_path, path.c_str());
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}
#endif

} // namespace

#ifndef _WIN32
// POSIX only: FIFOs, sockets, devices, fork and file size limits.
// Renaming over any of these would put a plain file in its place: a FIFO a
// reader waits on, a socket, a device (for root even /dev/null).
TEST_F(AtomicFileHostile, SpecialTargetsAreRefusedAndKept)
{
    ASSERT_EQ(::mkfifo((dir_ / "fifo.as").c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder.as");
    ASSERT_TRUE(makeSocket(dir_ / "socket.as"));
    fs::create_symlink("/dev/null", dir_ / "device.as");
    struct Case {
        const char* name;
        FileKind kind;
        std::u16string words;
    };
    for (const Case& c : {Case{"fifo.as", FileKind::Fifo, u"名前付きパイプ (FIFO)"},
                          Case{"folder.as", FileKind::Folder, u"フォルダー"},
                          Case{"socket.as", FileKind::Socket, u"ソケット"},
                          Case{"device.as", FileKind::Device, u"デバイス"}}) {
        const auto before = names();
        AtomicFile file(dir_ / c.name);
        EXPECT_FALSE(file.open()) << c.name;
        EXPECT_EQ(file.refusedKind(), c.kind) << c.name;
        EXPECT_NE(file.reason().find(c.words), std::u16string::npos) << c.name << ": " << file.error();
        EXPECT_FALSE(file.write("x"));
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(names(), before) << c.name;
        EXPECT_EQ(velmora::fileKindOf(dir_ / c.name), c.kind) << c.name;
    }
    EXPECT_EQ(velmora::fileKindOf("/dev/null"), FileKind::Device);
}
#endif

TEST_F(AtomicFileHostile, TheNewFileHasAnExclusiveNameOfThePattern)
{
    const auto target = dir_ / "story.ssf";
    AtomicFile first(target), second(target);
    ASSERT_TRUE(first.open());
    ASSERT_TRUE(second.open());
    EXPECT_NE(first.tempPath(), second.tempPath());
    for (const auto* file : {&first, &second}) {
        EXPECT_EQ(file->tempPath().parent_path(), dir_);
        EXPECT_TRUE(velmora::isTempNameOf(target, file->tempPath())) << file->tempPath();
        const auto name = file->tempPath().filename().string();
        EXPECT_TRUE(name.starts_with(".story.ssf.tmp-" + std::to_string(getpid()) + "-")) << name;
    }
    EXPECT_FALSE(velmora::isTempNameOf(target, dir_ / ".story.ssf.tmp-notes"));
    EXPECT_FALSE(velmora::isTempNameOf(target, dir_ / ".other.ssf.tmp-123456"));
}

#ifndef _WIN32
// POSIX only: FIFOs, sockets, devices, fork and file size limits.
// An interrupted write leaves its new file; the next successful write to the
// same target removes it, but not a live writer's, nor another target's.
TEST_F(AtomicFileHostile, LeftoversOfInterruptedWritesAreRemovedByTheNextWrite)
{
    const auto target = dir_ / "story.ssf";
    put(target, "old");
    // A process that surely is gone: a child that has been waited for.
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const std::vector<std::string> stale = {".story.ssf.tmp-123456",
                                            ".story.ssf.tmp-" + std::to_string(gone) + "-0123456789abcdef"};
    const std::vector<std::string> kept = {".story.ssf.tmp-" + std::to_string(getpid()) + "-fedcba9876543210",
                                           ".other.ssf.tmp-123456", ".story.ssf.tmp-notes", "story.ssf"};
    for (const auto& name : stale)
        put(dir_ / name, "half");
    for (const auto& name : kept)
        if (name != "story.ssf")
            put(dir_ / name, "someone else's");
    AtomicFile file(target);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("new"));
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(get(target), "new");
    auto expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(), expected);
}
#endif

#ifndef _WIN32
// POSIX only: FIFOs, sockets, devices, fork and file size limits.
// The file system refuses more bytes (here the file size limit, which any
// user may lower): the failure is named, the old file stays, no trace.
TEST_F(AtomicFileHostile, AFailingWriteIsNamedAndLeavesNoTrace)
{
    const auto target = dir_ / "story.ssf";
    put(target, "old");
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    AtomicFile file(target);
    const bool opened = file.open();
    const bool wrote = opened && file.write(std::string(100000, 'x'));
    const bool committed = opened && file.commit();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(wrote && committed);
    EXPECT_EQ(file.errorNumber(), EFBIG);
    EXPECT_NE(file.reason().find(u"大きすぎます"), std::u16string::npos) << file.error();
    EXPECT_EQ(get(target), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"story.ssf"});
}
#endif

#ifndef _WIN32
// POSIX only: FIFOs, sockets, devices, fork and file size limits.
// Writes through stream() fail like write(): commit reports them.
TEST_F(AtomicFileHostile, AFailureBehindTheStreamIsReportedAtCommit)
{
    const auto target = dir_ / "story.ssf";
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    AtomicFile file(target);
    bool committed = false;
    if (file.open()) {
        file.stream() << std::string(200000, 'y');
        committed = file.commit();
    }
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(committed);
    EXPECT_EQ(file.errorNumber(), EFBIG);
    EXPECT_TRUE(names().empty());
}
#endif

#ifndef _WIN32
// POSIX only: FIFOs, sockets, devices, fork and file size limits.
// Saving over a file would need a new file beside it; when the folder refuses
// one, the message says so instead of blaming the file. Permission bits do
// not bind root, so the write then runs as nobody.
TEST_F(AtomicFileHostile, AFolderThatRefusesNewFilesIsNamed)
{
    const auto target = dir_ / "story.ssf";
    put(target, "old");
    fs::permissions(target, fs::perms::all);
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        AtomicFile file(target);
        const bool opened = file.open();
        const std::string report = std::string(opened ? "opened" : "refused") + "|" +
                                   (file.folderNotWritable() ? "folder" : "other") + "|" + file.error();
        (void)!::write(pipeEnds[1], report.data(), report.size());
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "could not drop rights";
    EXPECT_TRUE(report.starts_with("refused|folder|")) << report;
    EXPECT_NE(report.find("フォルダーに書き込めません"), std::string::npos) << report;
    EXPECT_EQ(get(target), "old");
}
#endif

// Files that belong together change together: when the second cannot be
// renamed, the first gets its old file back.
TEST_F(AtomicFileHostile, FilesCommittedTogetherStayOldTogether)
{
    const auto script = dir_ / "game.as", table = dir_ / "game.as.map";
    put(script, "old script");
    AtomicFile first(script), second(table);
    ASSERT_TRUE(first.open());
    ASSERT_TRUE(second.open());
    ASSERT_TRUE(first.write("new script"));
    ASSERT_TRUE(second.write("new table"));
    fs::create_directory(table);
    put(table / "inside", "kept");
    AtomicFile* const both[] = {&first, &second};
    EXPECT_FALSE(velmora::commitTogether(both));
    EXPECT_NE(second.reason().find(u"フォルダー"), std::u16string::npos) << second.error();
    EXPECT_EQ(get(script), "old script");
    EXPECT_EQ(get(table / "inside"), "kept");
    EXPECT_EQ(names(), (std::vector<std::string>{"game.as", "game.as.map"}));
}

TEST_F(AtomicFileHostile, FilesCommittedTogetherAreAllNew)
{
    const auto script = dir_ / "game.as", table = dir_ / "game.as.map";
    put(script, "old script");
    put(table, "old table");
    AtomicFile first(script), second(table);
    ASSERT_TRUE(first.open() && second.open());
    ASSERT_TRUE(first.write("new script") && second.write("new table"));
    AtomicFile* const both[] = {&first, &second};
    ASSERT_TRUE(velmora::commitTogether(both));
    EXPECT_EQ(get(script), "new script");
    EXPECT_EQ(get(table), "new table");
    EXPECT_EQ(names(), (std::vector<std::string>{"game.as", "game.as.map"}));
}
