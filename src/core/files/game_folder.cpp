/*
 * Answers whether a name used by a game exists in its folder, how it is spelled on disk and
 * whether its media can be decoded. look() normalizes the name, rejects what leads outside the
 * folder, tries the exact spelling and then one that ignores ASCII case. The folder's own entries
 * are served from the listing made by refresh(), which look() does not call, so names added later
 * are unseen until the next refresh. Subfolders are read from disk on each question, and decoding
 * verdicts are remembered per file and kind.
 */
#include "core/files/game_folder.h"

#include <fstream>
#include <system_error>

#include "core/files/game_path.h"
#include "core/text/path_utf8.h"
#include "core/text/text.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// ASCII letters only: Windows also folds other letters, but names of game
// files are nearly always ASCII, and a wrong fold here would hide a file.
std::string lowerAscii(std::string s)
{
    // Bytes of multi-byte UTF-8 characters lie outside A to Z and pass through unchanged.
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return s;
}

std::string readHead(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string head(MediaHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cut to what was really read: a short file gives a shorter head, and one that cannot be
    // opened gives an empty one.
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

bool isRegularFile(const fs::path& file)
{
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

} // namespace

GameFolder::GameFolder(fs::path folder) : folder_(std::move(folder)) { refresh(); }

void GameFolder::refresh()
{
    std::error_code ec;
    const auto time = fs::last_write_time(folder_, ec);
    // An empty listing is never taken as current, so an empty or unreadable folder is read again
    // on each call.
    if (!ec && time == listedAt_ && !lowerNames_.empty())
        return;
    // The time was taken before the entries are read, so a change during the reading can show as a
    // different time at the next refresh.
    listedAt_ = ec ? fs::file_time_type{} : time;
    lowerNames_.clear();
    names_.clear();
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const auto name = utf8FromPath(it->path().filename());
        lowerNames_.emplace(lowerAscii(name), name);
        names_.insert(name);
    }
}

bool GameFolder::listed(const fs::path& dir, const std::string& name)
{
    // Compares the paths as spelled. Another spelling of the same folder, such as one with a
    // trailing slash, just takes the slower walk below.
    if (dir == folder_)
        return names_.count(name) > 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (utf8FromPath(it->path().filename()) == name)
            return true;
    return false;
}

std::string GameFolder::nameIgnoringCase(const fs::path& dir, const std::string& name)
{
    if (dir == folder_) {
        const auto it = lowerNames_.find(lowerAscii(name));
        return it == lowerNames_.end() ? std::string() : it->second;
    }
    std::error_code ec;
    const auto wanted = lowerAscii(name);
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const auto found = utf8FromPath(it->path().filename());
        if (lowerAscii(found) == wanted)
            return found;
    }
    return {};
}

bool GameFolder::decodable(const fs::path& file, MediaKind kind)
{
    std::error_code ec;
    const auto time = fs::last_write_time(file, ec);
    const auto size = fs::file_size(file, ec);
    // A first question creates the entry here. Its time is still the default value, which the test
    // below refuses to accept as known.
    auto& known = decoded_[{utf8FromPath(file), static_cast<int>(kind)}];
    if (!ec && known.size == size && known.time == time && known.time != fs::file_time_type{})
        return known.decodable;
    // A failed lookup stores the default time and false without reading the file, so the next call
    // tries again instead of trusting the entry.
    known = {ec ? fs::file_time_type{} : time, size, !ec && decodableMedia(kind, readHead(file))};
    return known.decodable;
}

GameFolder::Lookup GameFolder::look(std::u16string_view name, MediaKind kind)
{
    Lookup out;
    std::u16string relative(name);
    for (auto& c : relative)
        if (c == u'\\')
            c = u'/';
    // The game reads nothing outside its folder, wherever a link points.
    if (!resolveInGameFolder(folder_, relative)) {
        out.presence = Presence::Outside;
        return out;
    }
    const fs::path wanted = folder_ / pathFromUtf8(toUtf8(relative));
    // The file system may itself ignore case (as on Windows); the listing
    // says how the name is really written.
    const auto file = utf8FromPath(wanted.filename());
    // Both tests are needed: where the file system ignores case, "Hero.png" opens a file written
    // "hero.png", and only the listing reveals the difference.
    if (isRegularFile(wanted) && listed(wanted.parent_path(), file)) {
        out.presence = Presence::Found;
        out.decodable = decodable(wanted, kind);
        return out;
    }
    const auto onDisk = nameIgnoringCase(wanted.parent_path(), file);
    // Only the last part of the name is matched without regard to case. No match, or a match that
    // is not a regular file, returns out with its default presence.
    if (onDisk.empty() || !isRegularFile(wanted.parent_path() / pathFromUtf8(onDisk)))
        return out;
    out.presence = Presence::CaseDiffers;
    // Asked for "img/Hero.png" with "hero.png" on disk, this holds "hero.png", without the folder
    // part.
    out.nameOnDisk = fromUtf8(onDisk);
    out.decodable = decodable(wanted.parent_path() / pathFromUtf8(onDisk), kind);
    return out;
}

} // namespace velmora
