#pragma once
// Writes a file the user keeps: the bytes go to a new file beside the target,
// which is renamed over the target only by commit(). Until then the old file
// stays as it was; destroying an uncommitted AtomicFile removes the new one.
//
// The new file is created exclusively under a name nothing else uses
// (".NAME.tmp-PID-RANDOM" beside NAME), flushed to the disk before it replaces
// anything, and the folder is flushed after the rename. A successful commit
// also removes what interrupted writes to the same target left behind (files
// of that name pattern whose process is gone).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "core/files/file_facts.h"

namespace velmora {

// The file a chain of symbolic links leads to (which need not exist yet).
std::filesystem::path followLinks(std::filesystem::path path);

// An existing file whose permission bits allow nobody to write. The bits, not
// the user's rights: a user with rights over every file would otherwise
// replace a file marked read-only.
bool isReadOnlyFile(const std::filesystem::path& path);

// True for a name an AtomicFile writing to target uses for its new file.
bool isTempNameOf(const std::filesystem::path& target, const std::filesystem::path& candidate);

class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // False when the file beside the target could not be created; error() says why.
    // A symbolic link is followed to the file it names, which is then the
    // target. Refused, with nothing created: an existing target that is not a
    // regular file (a folder, a FIFO, a device, a socket: refusedKind() tells
    // which) and an existing file that nobody may write (EACCES). A folder
    // that refuses the new file while the target itself may be written is
    // named as such (folderNotWritable()).
    bool open();
    // False once any write failed.
    bool write(std::string_view bytes);
    // False once a write, through write() or stream(), failed; error() then
    // says why.
    bool check();
    // Writes out what is buffered and flushes the new file to the disk; it
    // still stands beside the target, which is untouched. commit() calls it
    // when it has not been called. False (and the new file removed) on failure.
    bool prepare();
    // Prepares, then renames over the target, which keeps the permissions of
    // the file it replaces. False (and the target untouched) on failure.
    bool commit();
    // Abandons the new file; the target stays as it was.
    void discard();

    // The stream over the new file. Writes through it count like write():
    // a failure in it makes prepare() and commit() fail with its reason.
    std::ostream& stream();
    // What went wrong, in Japanese (UTF-8), for a message: "ディスクに空きがありません" ...
    const std::string& error() const { return error_; }
    std::u16string reason() const;                         // the same in UTF-16
    int errorNumber() const { return errorNumber_; }      // its errno value; 0 when none is known
    FileKind refusedKind() const { return refusedKind_; }  // Regular unless a special target was refused
    bool folderNotWritable() const { return folderNotWritable_; }
    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& tempPath() const { return temp_; }   // the new file, while open

private:
    friend bool commitTogether(std::span<AtomicFile* const> files);
    class Buffer;

    // Keeps the first failure: later ones follow from it.
    void fail(int number, std::u16string reason = {});
    bool renameOverTarget();
    void finishCommit();

    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::unique_ptr<Buffer> buffer_;
    std::unique_ptr<std::ostream> out_;
    std::string error_;
    int errorNumber_ = 0;
    FileKind refusedKind_ = FileKind::Regular;
    bool folderNotWritable_ = false;
    bool open_ = false;
    bool prepared_ = false;
};

// Commits files that belong together (a script and its line table): each is
// prepared first, and only when all are does any target change. If a rename
// fails, the targets renamed before it get their old files back. False with
// the failing file's error() set (and every new file removed) on failure.
// Only a crash between the renames can leave some targets new and some old.
bool commitTogether(std::span<AtomicFile* const> files);

} // namespace velmora
