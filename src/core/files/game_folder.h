#pragma once
// The scenario's folder as the game will look into it for pictures and
// sounds: which files are there, under which case, and whether the readers
// can decode them. Keeps what it read, so checking again after an edit costs
// one look at the folder and one per file named.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "core/pictures/media_format.h"

namespace velmora {

class GameFolder {
public:
    explicit GameFolder(std::filesystem::path folder);

    const std::filesystem::path& path() const { return folder_; }

    enum class Presence {
        Found,         // a file of exactly that name
        CaseDiffers,   // only a file whose name differs in case (Windows would find it)
        Missing,
        Outside,       // the name leads outside the folder, through ".." or a link
    };
    struct Lookup {
        Presence presence = Presence::Missing;
        std::u16string nameOnDisk;   // as the file system has it (for CaseDiffers)
        bool decodable = false;      // the file found (under either name) can be decoded
    };

    // Looks up a file name as a command line writes it, relative to the
    // folder ("/" and "\" both separate folders, as on Windows).
    Lookup look(std::u16string_view name, MediaKind kind);

    // Reads the folder's listing again when the folder changed since.
    void refresh();

private:
    struct Decoded {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool decodable = false;
    };
    bool decodable(const std::filesystem::path& file, MediaKind kind);
    bool listed(const std::filesystem::path& dir, const std::string& name);
    // The name in dir whose lower-case form equals that of name, or empty.
    std::string nameIgnoringCase(const std::filesystem::path& dir, const std::string& name);

    std::filesystem::path folder_;
    std::filesystem::file_time_type listedAt_{};
    std::map<std::string, std::string> lowerNames_;   // lower-case UTF-8 name -> name on disk
    std::set<std::string> names_;                     // the names as they are
    std::map<std::pair<std::string, int>, Decoded> decoded_;
};

} // namespace velmora
