/*
 * Stores dated copies of a file and thins them out, with the file names as the only record: stamp
 * and copy number are parsed back from them on each listing. keepVersion reads the file, compares
 * it with the newest copy, writes a new one if they differ and then removes the surplus.
 * keptVersions supplies the newest-first order that both the comparison and the removal depend on.
 */
#include "core/files/kept_versions.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

#include "core/files/atomic_file.h"
#include "core/files/bounded_read.h"

namespace velmora {

namespace {

constexpr std::string_view kExtension = ".ssf";
// A pattern: "0" stands for any digit, other characters for themselves. Its length also marks
// where the stamp ends in a file name.
constexpr std::string_view kStampShape = "0000-00-00_00-00-00.000";

// FNV-1a over the path's bytes: short, stable across runs and platforms.
std::string pathHash(const std::filesystem::path& file)
{
    std::error_code ec;
    auto full = std::filesystem::absolute(file, ec);
    if (ec)
        full = file;
    // Normalised first, so "a/./b.ssf" and "a/b.ssf" share one folder. A changed spelling here
    // would change the hash and part a file from the versions already kept.
    const auto bytes = full.lexically_normal().generic_u8string();
    std::uint32_t hash = 2166136261u;
    for (const auto c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(8, '0');
    // Filled from the right, lowest four bits first, which keeps leading zeros and always gives
    // eight digits.
    for (int i = 7; i >= 0; --i, hash >>= 4)
        out[static_cast<std::size_t>(i)] = digits[hash & 15];
    return out;
}

// The name as ASCII; empty when it holds anything else (no kept version does).
std::string asciiName(const std::filesystem::path& name)
{
    std::string text;
    for (char16_t c : name.filename().u16string()) {
        if (c >= 0x80)
            return {};
        text += static_cast<char>(c);
    }
    return text;
}

// The stamp of a kept version's file name ("STAMP.ssf" or "STAMP_N.ssf"), or empty.
std::string stampOf(const std::filesystem::path& name)
{
    const std::string text = asciiName(name);
    if (!text.ends_with(kExtension) || text.size() < kStampShape.size() + kExtension.size())
        return {};
    const std::string stamp = text.substr(0, kStampShape.size());
    // What stands between stamp and extension: nothing, or "_2" and the like. The size check above
    // keeps this subtraction from wrapping.
    const std::string_view rest = std::string_view(text).substr(kStampShape.size(), text.size() - kStampShape.size() - kExtension.size());
    if (!isVersionStamp(stamp))
        return {};
    if (!rest.empty() && (rest.size() < 2 || rest[0] != '_' || rest.find_first_not_of("0123456789", 1) != rest.npos))
        return {};
    return stamp;
}

// "STAMP_N": the copies of one stamp in the order they were made.
int copyNumber(const std::filesystem::path& name)
{
    const std::string text = asciiName(name);
    // Needs a name that stampOf accepted, or the subtraction would wrap. The count includes the
    // underscore: "_12" gives 3 and parses "12", while a name without a suffix stays copy 1.
    const std::size_t digits = text.size() - kStampShape.size() - kExtension.size();
    int number = 1;
    if (digits > 1)
        std::from_chars(text.data() + kStampShape.size() + 1, text.data() + kStampShape.size() + digits, number);
    return number;
}

bool newerFirst(const KeptVersion& a, const KeptVersion& b)
{
    // Stamps have a fixed width with the year first, so text order is time order. Copy numbers are
    // compared as numbers, since as text "_10" would sort before "_9".
    if (a.stamp != b.stamp)
        return a.stamp > b.stamp;
    return copyNumber(a.path) > copyNumber(b.path);
}

// Whole, held once (see readBoundedFile), whatever its size.
bool readWhole(const std::filesystem::path& file, std::string& bytes, std::string* error)
{
    if (auto read = readBoundedFile(file, std::numeric_limits<std::uint64_t>::max())) {
        bytes = std::move(*read);
        return true;
    }
    if (error)
        *error = "the file to keep could not be read";
    return false;
}

void removeOldest(const std::filesystem::path& root, const std::filesystem::path& file)
{
    const auto versions = keptVersions(root, file);
    std::error_code ec;
    // The list is newest first, so with 12 versions indexes 10 and 11 go. A failed removal is
    // passed over; the file is listed again after the next copy.
    for (std::size_t i = kKeptVersions; i < versions.size(); ++i)
        std::filesystem::remove(versions[i].path, ec);
}

} // namespace

std::filesystem::path keptVersionFolder(const std::filesystem::path& root, const std::filesystem::path& file)
{
    return root / std::filesystem::path(file.filename().u16string() + u"-" + std::filesystem::path(pathHash(file)).u16string());
}

bool isVersionStamp(std::string_view stamp)
{
    if (stamp.size() != kStampShape.size())
        return false;
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        const bool digit = stamp[i] >= '0' && stamp[i] <= '9';
        if (kStampShape[i] == '0' ? !digit : stamp[i] != kStampShape[i])
            return false;
    }
    return true;
}

bool keepVersion(const std::filesystem::path& root, const std::filesystem::path& file, std::string_view stamp,
                 std::string* error)
{
    std::string bytes;
    if (!readWhole(file, bytes, error))
        return false;
    // Saving an unchanged file again keeps nothing new.
    const auto kept = keptVersions(root, file);
    std::string newest;
    std::error_code sizeError;
    // Only the newest copy counts, so going from A to B and back to A keeps A again. Sizes are
    // compared first to spare reading a copy that cannot be equal.
    if (!kept.empty() && std::filesystem::file_size(kept.front().path, sizeError) == bytes.size() && !sizeError &&
        readWhole(kept.front().path, newest, nullptr) && newest == bytes)
        return true;
    const auto folder = keptVersionFolder(root, file);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        if (error)
            *error = ec.message();
        return false;
    }
    auto target = folder / (std::string(stamp) + std::string(kExtension));
    // The plain stamp is tried first, then "_2", matching copyNumber, which counts the plain name
    // as 1.
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = folder / (std::string(stamp) + "_" + std::to_string(n) + std::string(kExtension));
    AtomicFile copy(target);
    if (!(copy.open() && copy.write(bytes) && copy.commit())) {
        if (error)
            *error = copy.error();
        return false;
    }
    // Old versions go only after the new one is committed, so a failed copy costs none of them.
    removeOldest(root, file);
    return true;
}

std::vector<KeptVersion> keptVersions(const std::filesystem::path& root, const std::filesystem::path& file)
{
    std::vector<KeptVersion> versions;
    std::error_code ec;
    // A folder not made yet sets ec, the loop does not run and the list stays empty.
    for (std::filesystem::directory_iterator it(keptVersionFolder(root, file), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string stamp = stampOf(it->path());
        if (!stamp.empty() && it->is_regular_file(ec))
            versions.push_back({it->path(), std::move(stamp)});
    }
    std::sort(versions.begin(), versions.end(), newerFirst);
    return versions;
}

} // namespace velmora
