/*
 * Decides whether a name stays under a folder by comparing two resolved paths instead of searching
 * the text for "..". resolvedNameInGameFolder does the checks and gives the relative place;
 * resolveInGameFolder joins that to the resolved folder. Every refusal comes back as an empty
 * optional, with no reason attached.
 */
#include "core/files/game_path.h"

#include <string>
#include <system_error>

#include "core/text/path_utf8.h"
#include "core/text/text.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// The path with links and dots resolved as far as it exists.
std::optional<fs::path> resolved(const fs::path& path)
{
    std::error_code ec;
    fs::path out = fs::weakly_canonical(path, ec);
    if (ec)
        return std::nullopt;
    return out;
}

bool isStrictlyInside(const fs::path& path, const fs::path& folder)
{
    // Compared part by part, not as text: for the folder /game the path /game2/a gives ../game2/a
    // and is outside, though the spelling begins alike.
    const fs::path relative = path.lexically_relative(folder);
    if (relative.empty() || relative == ".")
        return false;
    return *relative.begin() != "..";
}

} // namespace

std::optional<fs::path> resolveInGameFolder(const fs::path& folder, std::u16string_view name)
{
    const auto relative = resolvedNameInGameFolder(folder, name);
    if (!relative)
        return std::nullopt;
    const auto root = resolved(fs::absolute(folder));
    return root ? std::optional<fs::path>(*root / *relative) : std::nullopt;
}

std::optional<fs::path> resolvedNameInGameFolder(const fs::path& folder, std::u16string_view name)
{
    if (name.empty() || folder.empty())
        return std::nullopt;
    std::u16string relative(name);
    for (auto& c : relative)
        if (c == u'\\')
            c = u'/';
    if (relative.front() == u'/' || relative.find(u':') != std::u16string::npos)
        return std::nullopt;
    // The folder is resolved as well; were it reached through a link, the resolved file would not
    // lie under its spelling.
    const auto root = resolved(fs::absolute(folder));
    if (!root)
        return std::nullopt;
    const auto file = resolved(*root / pathFromUtf8(toUtf8(relative)));
    if (!file || !isStrictlyInside(*file, *root))
        return std::nullopt;
    return file->lexically_relative(*root);
}

} // namespace velmora
