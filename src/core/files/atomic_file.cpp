#include "core/files/atomic_file.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

#include "core/text/path_utf8.h"
#include "core/text/text.h"

#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif
#ifndef O_BINARY
#define O_BINARY 0
#endif

namespace velmora {

namespace {

namespace fs = std::filesystem;

// --- The few system calls, with the Windows spelling beside.
#ifdef _WIN32
int createExclusive(const fs::path& path) { return ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE); }
int flushToDisk(int fd) { return ::_commit(fd); }
void flushFolder(const fs::path&) {}
long currentProcess() { return ::_getpid(); }
// No cheap way to ask; a leftover is taken as abandoned.
bool processIsGone(long) { return true; }
bool mayWrite(const fs::path& path) { return ::_waccess(path.c_str(), 2) == 0; }
#else
int createExclusive(const fs::path& path) { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); }
int flushToDisk(int fd) { return ::fsync(fd); }
// The rename is only lasting once the folder's entry is on the disk. Some
// file systems cannot flush a folder; that is no reason to fail a save.
void flushFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
long currentProcess() { return static_cast<long>(::getpid()); }
bool processIsGone(long pid) { return pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH); }
bool mayWrite(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }
#endif

int writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const auto done = ::write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1 << 30)));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return errno ? errno : EIO;
        }
        if (done == 0)
            return ENOSPC;
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return 0;
}

// Names in UTF-8 (core/text/path_utf8.h): .string() would throw on Windows for a
// name the ANSI code page cannot hold.
std::string tempPrefix(const fs::path& target) { return "." + utf8FromPath(target.filename()) + ".tmp-"; }

// ".NAME.tmp-PID-RANDOM": the process id tells a live writer's file from an
// abandoned one; 64 random bits keep two writers of one process apart.
fs::path tempNameBeside(const fs::path& target)
{
    static thread_local std::mt19937_64 bits{(std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}()};
    char random[17];
    std::snprintf(random, sizeof random, "%016llx", static_cast<unsigned long long>(bits()));
    return target.parent_path() / pathFromUtf8(tempPrefix(target) + std::to_string(currentProcess()) + "-" + random);
}

bool allOf(std::string_view text, bool (*test)(char))
{
    if (text.empty())
        return false;
    for (char c : text)
        if (!test(c))
            return false;
    return true;
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); }

// The process id in a temp name's tail, or -1 for the older form of six
// digits (no process to ask) and 0 for no temp name at all.
long writerOf(std::string_view tail)
{
    const auto dash = tail.find('-');
    if (dash == std::string_view::npos)
        return tail.size() <= 6 && allOf(tail, isDigit) ? -1 : 0;
    const auto pid = tail.substr(0, dash), random = tail.substr(dash + 1);
    if (pid.size() > 10 || !allOf(pid, isDigit) || random.size() != 16 || !allOf(random, isHex))
        return 0;
    return std::stol(std::string(pid));
}

// Removes what interrupted writes to target left: files of the temp pattern
// whose writer is gone. A live writer's file (another save of the same file
// still under way) is left to it.
void removeLeftovers(const fs::path& target, const fs::path& keep)
{
    std::error_code ec;
    const auto folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const auto prefix = tempPrefix(target);
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto name = utf8FromPath(it->path().filename());
        if (!name.starts_with(prefix) || it->path().filename() == keep.filename())
            continue;
        const long writer = writerOf(std::string_view(name).substr(prefix.size()));
        if (writer == 0 || !it->is_regular_file(ec))
            continue;
        if (writer < 0 || processIsGone(writer))
            stale.push_back(it->path());
    }
    for (const auto& path : stale)
        fs::remove(path, ec);
}

// A replaced file keeps who may read and write it.
void copyPermissions(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    const auto status = fs::status(from, ec);
    if (!ec && fs::is_regular_file(status))
        fs::permissions(to, status.permissions(), ec);
}

int renameOver(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    return ec ? (ec.value() ? ec.value() : EIO) : 0;
}

constexpr int MaxLinkDepth = 32;   // as the system's own limit on following links
constexpr int CreateAttempts = 16;

} // namespace

// Buffers writes to the new file's descriptor and keeps the first errno.
class AtomicFile::Buffer : public std::streambuf {
public:
    explicit Buffer(int fd) : fd_(fd) { setp(space_.data(), space_.data() + space_.size()); }
    ~Buffer() override { close(); }

    int error() const { return error_; }
    // Writes out what is buffered and flushes it to the disk.
    int flushToDisk()
    {
        if (!drain())
            return error_;
        if (::velmora::flushToDisk(fd_) != 0)
            keep(errno);
        return error_;
    }
    int close()
    {
        if (fd_ >= 0 && ::close(fd_) != 0)
            keep(errno);
        fd_ = -1;
        return error_;
    }

protected:
    int_type overflow(int_type c) override
    {
        if (!drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    bool drain()
    {
        if (error_)
            return false;
        const auto size = static_cast<std::size_t>(pptr() - pbase());
        if (size > 0)
            keep(writeAll(fd_, pbase(), size));
        setp(space_.data(), space_.data() + space_.size());
        return error_ == 0;
    }
    void keep(int number)
    {
        if (!error_ && number)
            error_ = number;
    }

    int fd_;
    int error_ = 0;
    std::array<char, 1 << 16> space_{};
};

std::filesystem::path followLinks(std::filesystem::path path)
{
    std::error_code ec;
    for (int depth = 0; depth < MaxLinkDepth && std::filesystem::is_symlink(path, ec); ++depth) {
        const auto target = std::filesystem::read_symlink(path, ec);
        if (ec)
            break;
        // A relative link is relative to the folder that holds it.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

bool isReadOnlyFile(const std::filesystem::path& path)
{
    using std::filesystem::perms;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::is_regular_file(status))
        return false;
    return (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}

bool isTempNameOf(const std::filesystem::path& target, const std::filesystem::path& candidate)
{
    const auto prefix = tempPrefix(target);
    const auto name = utf8FromPath(candidate.filename());
    return name.starts_with(prefix) && writerOf(std::string_view(name).substr(prefix.size())) != 0;
}

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile()
{
    if (open_)
        discard();
}

void AtomicFile::fail(int number, std::u16string reason)
{
    if (!error_.empty())
        return;
    errorNumber_ = number;
    error_ = toUtf8(reason.empty() ? writeFailureWords(number) : reason);
}

std::u16string AtomicFile::reason() const { return fromUtf8(error_); }

std::ostream& AtomicFile::stream()
{
    if (!out_)
        out_ = std::make_unique<std::ostream>(nullptr);   // a stream that fails every write
    return *out_;
}

bool AtomicFile::open()
{
    // Renaming over a link would put a plain file in its place and leave the
    // file it names as it was; a read-only file would be replaced silently;
    // a FIFO or a device would become a plain file (even /dev/null, for root).
    target_ = followLinks(target_);
    const FileKind kind = fileKindOf(target_);
    if (kind != FileKind::Missing && kind != FileKind::Regular) {
        refusedKind_ = kind;
        fail(kind == FileKind::Folder ? EISDIR : EEXIST,
             u"ファイルではなく" + fileKindName(kind) + u"なので、置き換えません");
        return false;
    }
    if (isReadOnlyFile(target_)) {
        fail(EACCES, u"読み取り専用のファイルです");
        return false;
    }
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < CreateAttempts; ++attempt) {
        temp_ = tempNameBeside(target_);
        errno = 0;
        fd = createExclusive(temp_);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int number = errno ? errno : EIO;
        if ((number == EACCES || number == EPERM || number == EROFS) && kind == FileKind::Regular && mayWrite(target_)) {
            // Writing into the old file would lose it at the first failure;
            // keeping it matters more than saving.
            folderNotWritable_ = true;
            fail(number, u"ファイルは書き込めますが、それを含むフォルダーに書き込めません。"
                         u"安全に置き換えるには、フォルダーに書き込めることが要ります");
        } else {
            fail(number);
        }
        temp_.clear();
        return false;
    }
    buffer_ = std::make_unique<Buffer>(fd);
    out_ = std::make_unique<std::ostream>(buffer_.get());
    open_ = true;
    return true;
}

bool AtomicFile::write(std::string_view bytes)
{
    if (!open_ || prepared_)
        return false;
    out_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!*out_) {
        fail(buffer_->error() ? buffer_->error() : EIO);
        return false;
    }
    return true;
}

bool AtomicFile::check()
{
    if (!error_.empty())
        return false;
    if (!open_)
        return false;
    if (buffer_->error() || !*out_) {
        fail(buffer_->error() ? buffer_->error() : EIO);
        return false;
    }
    return true;
}

bool AtomicFile::prepare()
{
    if (!open_)
        return false;
    if (prepared_)
        return true;
    const bool streamOk = static_cast<bool>(*out_);
    int number = buffer_->flushToDisk();
    if (!number)
        number = buffer_->close();
    if (number || !streamOk) {
        fail(number ? number : EIO);
        discard();
        return false;
    }
    copyPermissions(target_, temp_);
    prepared_ = true;
    return true;
}

bool AtomicFile::renameOverTarget()
{
    if (const int number = renameOver(temp_, target_)) {
        fail(number, number == EISDIR || fileKindOf(target_) == FileKind::Folder
                         ? u"同じ名前のフォルダーがあります" : std::u16string());
        discard();
        return false;
    }
    return true;
}

void AtomicFile::finishCommit()
{
    open_ = false;
    prepared_ = false;
    flushFolder(target_.parent_path());
    removeLeftovers(target_, temp_);
    temp_.clear();
}

bool AtomicFile::commit()
{
    if (!prepare() || !renameOverTarget())
        return false;
    finishCommit();
    return true;
}

void AtomicFile::discard()
{
    if (buffer_)
        buffer_->close();
    std::error_code ec;
    if (!temp_.empty())
        std::filesystem::remove(temp_, ec);
    temp_.clear();
    open_ = false;
    prepared_ = false;
}

bool commitTogether(std::span<AtomicFile* const> files)
{
    auto discardAll = [&] {
        for (AtomicFile* file : files)
            file->discard();
        return false;
    };
    for (AtomicFile* file : files)
        if (!file->prepare())
            return discardAll();
    // A second name for each old file, so a failed rename can put it back.
    std::vector<std::filesystem::path> kept(files.size());
    std::vector<bool> existed(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        existed[i] = std::filesystem::exists(files[i]->target_, ec);
        if (!existed[i])
            continue;
        const auto name = tempNameBeside(files[i]->target_);
        std::filesystem::create_hard_link(files[i]->target_, name, ec);
        if (!ec)
            kept[i] = name;
    }
    auto dropKept = [&] {
        std::error_code ec;
        for (const auto& name : kept)
            if (!name.empty())
                std::filesystem::remove(name, ec);
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i]->renameOverTarget())
            continue;
        for (std::size_t j = 0; j < i; ++j) {
            std::error_code ec;
            // Without a second name (no hard links here) the old file is gone;
            // the new one then stays rather than nothing.
            if (!kept[j].empty())
                std::filesystem::rename(kept[j], files[j]->target_, ec);
            else if (!existed[j])
                std::filesystem::remove(files[j]->target_, ec);
            kept[j].clear();
        }
        dropKept();
        // The one that failed has its reason; the others are abandoned.
        for (AtomicFile* file : files)
            file->open_ = false;
        discardAll();
        return false;
    }
    dropKept();
    for (AtomicFile* file : files)
        file->finishCommit();
    return true;
}

} // namespace velmora
