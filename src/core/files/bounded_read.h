#pragma once
// Reading a whole file that must be a regular file of bounded size. What is
// not a regular file (a folder, a FIFO, a device, a socket) and a file over
// the cap are refused before a byte is read, so an endless device or a pipe
// nobody writes to never holds the program, and a huge file never fills the
// memory.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/files/file_facts.h"

namespace velmora {

struct ReadFailure {
    enum class Why { System, NotRegular, TooLarge };
    Why why = Why::System;
    int errorNumber = 0;          // Why::System: the errno value
    FileKind kind = FileKind::Other;  // Why::NotRegular: what stands there
    std::uint64_t size = 0;       // Why::TooLarge: the file's size
    std::uint64_t cap = 0;        // Why::TooLarge: the largest size accepted
};

// The bytes of path (links followed). On failure returns nothing and fills
// *failure when given. A file that grows past the cap while it is read is
// refused too.
std::optional<std::string> readBoundedFile(const std::filesystem::path& path, std::uint64_t cap,
                                           ReadFailure* failure = nullptr);

// What went wrong, in Japanese words for a message: "フォルダーです",
// "64 MB を超えています (70 MB)", "ファイルがありません" ...
std::u16string readFailureReason(const ReadFailure& failure);

// "64 MB" for a size in bytes (rounded up to whole MB above 1 MB, else "N バイト").
std::u16string sizeText(std::uint64_t bytes);

} // namespace velmora
