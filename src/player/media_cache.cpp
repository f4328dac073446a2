#include "player/media_cache.h"

#include <fstream>

#include "core/files/bounded_read.h"

namespace velmora::player {

namespace {

// The size and time a cached entry was made for; nothing for a path that
// cannot be looked at (it is then read, and refused, every time).
struct Stamp {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
};

std::optional<Stamp> stampOf(const std::filesystem::path& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    Stamp stamp;
    stamp.time = std::filesystem::last_write_time(path, ec);
    if (ec)
        return std::nullopt;
    stamp.size = std::filesystem::file_size(path, ec);
    if (ec)
        return std::nullopt;
    return stamp;
}

std::u16string problemOf(const ReadFailure& failure)
{
    // A missing file gets the usual message of its statement.
    if (failure.why == ReadFailure::Why::System && failure.errorNumber == ENOENT)
        return {};
    return readFailureReason(failure);
}

} // namespace

PictureLoad PictureCache::load(const std::filesystem::path& path)
{
    const auto stamp = stampOf(path);
    if (stamp) {
        auto it = entries_.find(path);
        if (it != entries_.end() && it->second.time == stamp->time && it->second.size == stamp->size)
            return it->second.result;
    }
    ReadFailure failure;
    const auto bytes = readBoundedFile(path, MaxPictureFileBytes, &failure);
    ++decodes_;
    PictureLoad result;
    if (!bytes) {
        result.problem = problemOf(failure);
    } else if (auto picture = decoder_(*bytes)) {
        result.picture = std::make_shared<const Canvas>(std::move(*picture));
    } else {
        result.problem = u"画像として読めません";
    }
    if (stamp) {
        const Size size = result.picture ? result.picture->size() : Size{};
        const std::uint64_t pixels = static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height);
        if (keptPixels_ + pixels > MaxKeptPixels) {
            entries_.clear();
            keptPixels_ = 0;
        }
        keptPixels_ += pixels;
        entries_[path] = Entry{stamp->time, stamp->size, result};
    }
    return result;
}

bool SoundCheck::usable(const std::filesystem::path& path, std::u16string* problem)
{
    const auto stamp = stampOf(path);
    if (stamp) {
        auto it = entries_.find(path);
        if (it != entries_.end() && it->second.time == stamp->time && it->second.size == stamp->size) {
            if (problem)
                *problem = it->second.problem;
            return it->second.usable;
        }
    }
    Entry entry;
    ReadFailure failure;
    // The sound's bytes are the player's business; here only whether they
    // could be had: a regular file within the cap that opens.
    if (!stamp) {
        failure = {};
        readBoundedFile(path, 0, &failure);   // names what stands there instead
        entry.problem = problemOf(failure);
    } else if (stamp->size > MaxSoundFileBytes) {
        entry.problem = readFailureReason({ReadFailure::Why::TooLarge, 0, FileKind::Regular, stamp->size, MaxSoundFileBytes});
    } else if (std::ifstream(path, std::ios::binary)) {   // by path: a wide name on Windows
        entry.usable = true;
    } else {
        entry.problem = u"読み取りの権限がありません";
    }
    if (stamp) {
        entry.time = stamp->time;
        entry.size = stamp->size;
        entries_[path] = entry;
    }
    if (problem)
        *problem = entry.problem;
    return entry.usable;
}

} // namespace velmora::player
