/*
 * Reads a file into memory under a size cap and turns a refusal into Japanese words.
 * readBoundedFile has two bodies, one for Windows built on streams and one built on descriptors;
 * both check kind and size first, then read into a buffer with room for a byte beyond the expected
 * end. Each refusal passes through fail(), which fills the caller's ReadFailure, and
 * readFailureReason() later words that record from the fields its why selects.
 */
#include "core/files/bounded_read.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <fstream>
#else
#include <unistd.h>
#endif

#include "core/text/text.h"

#ifndef O_CLOEXEC
// Zero adds nothing when or-ed into the open() flags, so the call is written once for platforms
// with and without the flag.
#define O_CLOEXEC 0
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
#ifndef O_BINARY
#define O_BINARY 0
#endif

namespace velmora {

namespace {

FileKind kindOfMode(unsigned mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Folder;
#ifdef S_ISFIFO
    if (S_ISFIFO(mode))
        return FileKind::Fifo;
#endif
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileKind::Device;
#ifdef S_ISSOCK
    if (S_ISSOCK(mode))
        return FileKind::Socket;
#endif
    // Also reached by a pipe or a socket where the platform has no macro to test for it.
    return FileKind::Other;
}

// Lets a caller record the reason and return the empty optional in one statement; a null failure
// only skips the recording.
std::nullopt_t fail(ReadFailure* failure, ReadFailure value)
{
    if (failure)
        *failure = value;
    return std::nullopt;
}

// A number of 0 becomes EIO, so a System failure built here carries a nonzero errno value.
ReadFailure systemFailure(int number) { return {ReadFailure::Why::System, number ? number : EIO}; }

// Closes the descriptor on whichever return leaves the reader. Copying is deleted because two
// owners would close the same number twice. The close runs after the return value is built, so it
// cannot change the errno being reported.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

#ifdef _WIN32
// No FIFOs to wait for here; the kind and the size are asked by name.
std::optional<std::string> readBoundedFile(const std::filesystem::path& path, std::uint64_t cap, ReadFailure* failure)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status))
        return fail(failure, systemFailure(ENOENT));
    if (!fs::is_regular_file(status))
        return fail(failure, {ReadFailure::Why::NotRegular, 0, fileKindOf(path)});
    const auto size = fs::file_size(path, ec);
    if (!ec && size > cap)
        return fail(failure, {ReadFailure::Why::TooLarge, 0, FileKind::Regular, size, cap});
    // Opening a stream need not set errno. Clearing it first keeps an older value from being
    // reported as the cause; if it is still 0 afterwards, EACCES stands in.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fail(failure, systemFailure(errno ? errno : EACCES));
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(ec ? 0 : size, cap) + 1), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
        return fail(failure, systemFailure(EIO));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > cap)
        return fail(failure, {ReadFailure::Why::TooLarge, 0, FileKind::Regular, bytes.size(), cap});
    return bytes;
}
#else
std::optional<std::string> readBoundedFile(const std::filesystem::path& path, std::uint64_t cap, ReadFailure* failure)
{
    // Looked at before opening: opening a FIFO for reading waits for a writer.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0)
        return fail(failure, systemFailure(errno));
    if (!S_ISREG(before.st_mode))
        return fail(failure, {ReadFailure::Why::NotRegular, 0, kindOfMode(before.st_mode)});
    if (static_cast<std::uint64_t>(before.st_size) > cap)
        return fail(failure, {ReadFailure::Why::TooLarge, 0, FileKind::Regular,
                              static_cast<std::uint64_t>(before.st_size), cap});
    // Non-blocking, and looked at again through the descriptor: the name may
    // have been given to something else in between.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_BINARY));
    if (fd.get() < 0)
        return fail(failure, systemFailure(errno));
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0)
        return fail(failure, systemFailure(errno));
    if (!S_ISREG(opened.st_mode))
        return fail(failure, {ReadFailure::Why::NotRegular, 0, kindOfMode(opened.st_mode)});
    // Room for one byte more than the file has, so that the end of a file
    // that did not grow is seen without growing the string (which would
    // double what it holds).
    std::string bytes;
    // A 4-byte file under a cap of 10 gets 5 bytes: once 4 are filled, the next read asks for 1,
    // gets 0 and ends the loop.
    bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(opened.st_size), cap) + 1));
    std::size_t filled = 0;
    for (;;) {
        // This check has to come before read(): a request for 0 bytes returns 0 and would pass for
        // the end of the file.
        if (filled == bytes.size()) {
            // One byte past the cap tells a file that grew too far.
            if (bytes.size() > cap)
                return fail(failure, {ReadFailure::Why::TooLarge, 0, FileKind::Regular, bytes.size(), cap});
            // The size is at most cap here, so the string grows each time. A file that reports
            // size 0 yet has content starts with 1 byte and goes on to 65537, or to cap + 1 if
            // that is less.
            bytes.resize(std::min<std::uint64_t>(cap + 1, bytes.size() + (1 << 16)));
        }
        const auto got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail(failure, systemFailure(errno));
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}
#endif

std::u16string sizeText(std::uint64_t bytes)
{
    constexpr std::uint64_t MB = 1024 * 1024;
    if (bytes < MB)
        return decimal(static_cast<long long>(bytes)) + u" バイト";
    // Rounding up keeps a file just over a whole-MB cap from showing the same figure as the cap:
    // 64 MB and one byte reads as 65 MB.
    return decimal(static_cast<long long>((bytes + MB - 1) / MB)) + u" MB";
}

std::u16string readFailureReason(const ReadFailure& failure)
{
    switch (failure.why) {
    case ReadFailure::Why::NotRegular: return u"ファイルではなく" + fileKindName(failure.kind) + u"です";
    case ReadFailure::Why::TooLarge:
        return u"大きすぎます (" + sizeText(failure.size) + u"。上限は " + sizeText(failure.cap) + u")";
    case ReadFailure::Why::System: break;
    }
    return readFailureWords(failure.errorNumber);
}

} // namespace velmora
