/*
 * Writes a file so that its target changes only when everything has been written. The bytes go to
 * a temporary file in the target's folder, and commit renames that file over the target. The order
 * is open, write as often as needed, then commit; open_ records that a temporary file exists, and
 * write and commit return false without it. A file destroyed before a successful commit removes
 * its temporary and leaves the target alone.
 */
#include "core/atomic_file.h"
#include "core/path_utf8.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

namespace velmora {

namespace {

// Same folder as the target, so the final rename stays within one file system. For "a.as" the name
// looks like ".a.as.tmp-4711".
std::filesystem::path tempNameBeside(const std::filesystem::path& target)
{
    std::random_device rd;
    const auto name = utf8FromPath(target.filename());
    return target.parent_path() / pathFromUtf8("." + name + ".tmp-" + std::to_string(rd() % 1000000));
}

// A replaced file keeps who may read and write it.
void copyPermissions(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code ec;
    const auto status = std::filesystem::status(from, ec);
    if (!ec && std::filesystem::is_regular_file(status))
        std::filesystem::permissions(to, status.permissions(), ec);
}

constexpr int MaxLinkDepth = 32;   // as the system's own limit on following links

} // namespace

// Follows at most 32 links, so a loop of links ends too and gives the path reached by then. A path
// that is no link comes back unchanged.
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

// Read-only means no write bit for anyone: 0444 is, 0644 is not. A missing target counts as
// writable, so new files can be made.
bool isReadOnlyFile(const std::filesystem::path& path)
{
    using std::filesystem::perms;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::is_regular_file(status))
        return false;
    return (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile()
{
    if (open_)
        discard();
}

// Keeps the first failure only, since later ones usually follow from it.
void AtomicFile::fail(int number, std::string reason)
{
    if (!error_.empty())
        return;
    errorNumber_ = number;
    error_ = reason.empty() ? std::strerror(number) : std::move(reason);
}

bool AtomicFile::open()
{
    // Renaming over a link would put a plain file in its place and leave the
    // file it names as it was; a read-only file would be replaced silently.
    target_ = followLinks(target_);
    if (isReadOnlyFile(target_)) {
        fail(EACCES, "read-only file");
        return false;
    }
    temp_ = tempNameBeside(target_);
    // Cleared first so that an old errno is not taken for this failure's cause; if the stream
    // fails without setting it, EIO stands in.
    errno = 0;
    out_.open(temp_, std::ios::binary | std::ios::trunc);
    if (!out_) {
        fail(errno ? errno : EIO);
        return false;
    }
    open_ = true;
    return true;
}

bool AtomicFile::write(std::string_view bytes)
{
    if (!open_)
        return false;
    errno = 0;
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream stays failed after this, so a later commit fails as well and discards the
    // temporary file.
    if (!out_) {
        fail(errno ? errno : EIO);
        return false;
    }
    return true;
}

bool AtomicFile::commit()
{
    if (!open_)
        return false;
    errno = 0;
    out_.flush();
    // The state is taken after the flush and again after the close, because buffered bytes may
    // fail to reach the disk at either point.
    bool ok = static_cast<bool>(out_);
    out_.close();
    ok = ok && !out_.fail();
    if (!ok) {
        fail(errno ? errno : EIO);
        discard();
        return false;
    }
    // Done before the rename, so the target never appears under its name with the temporary's
    // permissions.
    copyPermissions(target_, temp_);
    std::error_code ec;
    std::filesystem::rename(temp_, target_, ec);
    if (ec) {
        fail(ec.value(), ec.message());
        discard();
        return false;
    }
    // The temporary name is gone now; clearing this keeps the destructor from discarding.
    open_ = false;
    return true;
}

// Closes before removing, as Windows does not delete a file that is still open this way. A failed
// removal is ignored.
void AtomicFile::discard()
{
    if (out_.is_open())
        out_.close();
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
    open_ = false;
}

} // namespace velmora
