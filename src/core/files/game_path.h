#pragma once
// Where a file a game names lies: a name as a statement or a command line
// gives it ("/" and "\" both separate folders, as on Windows), taken inside
// the game's folder and resolved as the file system resolves it (links
// followed, ".." after what it follows). The folder's walls are decided on
// that resolved place, so a link never leads a game outside, and a name
// that goes out and comes back ("sub/../forest.bmp") is inside.
#include <filesystem>
#include <optional>
#include <string_view>

namespace velmora {

// The resolved path of name inside folder; nothing for an empty name, an
// absolute one, one with a drive (":"), and one that resolves outside the
// folder (the folder itself included). Parts that do not exist yet are
// taken as written, so a file about to be made can be resolved too.
std::optional<std::filesystem::path> resolveInGameFolder(const std::filesystem::path& folder,
                                                         std::u16string_view name);
// The same place as a path relative to the folder ("forest.bmp" for
// "sub/../forest.bmp"), for a caller that keeps the folder as it spells it.
std::optional<std::filesystem::path> resolvedNameInGameFolder(const std::filesystem::path& folder,
                                                              std::u16string_view name);

} // namespace velmora
