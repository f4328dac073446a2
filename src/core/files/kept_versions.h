#pragma once
// Kept versions: before a save replaces a scenario file, the file as it was
// is copied to its own folder under a root (the editor's "versions" folder):
//   ROOT/NAME-HASH/YYYY-MM-DD_HH-MM-SS.mmm.ssf
// NAME is the file's name, HASH eight hex digits of its full path (two files
// of one name in different folders keep apart), the stamp the local time of
// the save. The newest kKeptVersions of each file stay; older ones go.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

inline constexpr std::size_t kKeptVersions = 10;

struct KeptVersion {
    std::filesystem::path path;
    std::string stamp;   // "YYYY-MM-DD_HH-MM-SS.mmm", local time of the save that replaced it
};

// The folder that holds the versions of file.
std::filesystem::path keptVersionFolder(const std::filesystem::path& root, const std::filesystem::path& file);

// True for a stamp of the form above.
bool isVersionStamp(std::string_view stamp);

// Copies file as it is now into its folder under the stamp (a second copy
// with the same stamp gets "_2", "_3"...), then removes all but the newest
// kKeptVersions. A file equal to the newest kept version is not kept again. The copy is written whole or not at all. False, with
// *error (the system's reason, UTF-8), when it could not be kept; file itself
// is never touched.
bool keepVersion(const std::filesystem::path& root, const std::filesystem::path& file, std::string_view stamp,
                 std::string* error = nullptr);

// The kept versions of file, newest first; none when there are none.
std::vector<KeptVersion> keptVersions(const std::filesystem::path& root, const std::filesystem::path& file);

} // namespace velmora
