#pragma once
// Pictures and sounds of a game folder, each read and decoded once per run.
// A game that loads the same picture on every pass of a loop (a page that
// moves to itself, a route search through many states) pays for it once.
// Entries are keyed by path, size and modification time, so a file changed
// during the run is read again. Files that are no regular file or are over
// the cap of their kind are refused without reading.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "player/canvas.h"

namespace velmora::player {

inline constexpr std::uint64_t MaxPictureFileBytes = 64ull * 1024 * 1024;
inline constexpr std::uint64_t MaxSoundFileBytes = 256ull * 1024 * 1024;

// What a load gave: the picture, or nothing with the reason in Japanese words
// ("ファイルではなくフォルダーです", "大きすぎます (…)"), empty for a file
// that is simply not there.
struct PictureLoad {
    std::shared_ptr<const Canvas> picture;
    std::u16string problem;
};

class PictureCache {
public:
    // Makes the picture from a file's bytes; nothing when it cannot.
    using Decoder = std::function<std::optional<Canvas>(std::string_view bytes)>;
    explicit PictureCache(Decoder decoder) : decoder_(std::move(decoder)) {}

    PictureLoad load(const std::filesystem::path& path);
    std::size_t decodes() const { return decodes_; }   // how many files were read and decoded

private:
    struct Entry {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        PictureLoad result;
    };
    // Decoded pictures kept at most: past it the cache starts over.
    static constexpr std::uint64_t MaxKeptPixels = 64ull * 1024 * 1024;

    Decoder decoder_;
    std::map<std::filesystem::path, Entry> entries_;
    std::uint64_t keptPixels_ = 0;
    std::size_t decodes_ = 0;
};

// Sound files are only checked (a regular file within MaxSoundFileBytes that
// can be opened), once per path, size and modification time. Empty problem
// and true: usable.
class SoundCheck {
public:
    bool usable(const std::filesystem::path& path, std::u16string* problem = nullptr);

private:
    struct Entry {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        std::u16string problem;
        bool usable = false;
    };
    std::map<std::filesystem::path, Entry> entries_;
};

} // namespace velmora::player
