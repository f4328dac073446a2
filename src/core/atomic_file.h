#pragma once
// Writes a file the user keeps: the bytes go to a new file beside the target,
// which is renamed over the target only by commit(). Until then the old file
// stays as it was; destroying an uncommitted AtomicFile removes the new one.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace velmora {

// The file a chain of symbolic links leads to (which need not exist yet).
std::filesystem::path followLinks(std::filesystem::path path);

// An existing file whose permission bits allow nobody to write. The bits, not
// the user's rights: a user with rights over every file would otherwise
// replace a file marked read-only.
bool isReadOnlyFile(const std::filesystem::path& path);

class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // False when the file beside the target could not be created; error() says why.
    // A symbolic link is followed to the file it names, which is then the
    // target; an existing file that nobody may write is refused (EACCES).
    bool open();
    // False once any write failed.
    bool write(std::string_view bytes);
    // Flushes, closes and renames over the target, which keeps the permissions
    // of the file it replaces. False (and the target untouched) on failure.
    bool commit();
    // Abandons the new file; the target stays as it was.
    void discard();

    std::ostream& stream() { return out_; }
    const std::string& error() const { return error_; }   // system reason, UTF-8
    int errorNumber() const { return errorNumber_; }      // its errno value; 0 when none is known
    const std::filesystem::path& target() const { return target_; }

private:
    // Keeps the first failure: later ones follow from it.
    void fail(int number, std::string reason = {});

    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::ofstream out_;
    std::string error_;
    int errorNumber_ = 0;
    bool open_ = false;
};

} // namespace velmora
