#pragma once
// Exporting the story map to a file: SVG and PNG through Graphviz's renderers,
// DOT as text. The format follows the file's extension.
#include <filesystem>
#include <optional>
#include <string>

#include "core/files/scenario_file.h"
#include "core/story/story_graph.h"
#include "map/map_layout.h"

namespace velmora::map {

enum class MapFormat { Svg, Png, Dot };

// ".svg", ".png" or ".dot", in any letter case; nothing for other names.
std::optional<MapFormat> mapFormatForPath(const std::filesystem::path& path);

// The bytes of the map. Nothing when the layout or the renderer fails, with
// the reason (Japanese, UTF-8) in *error.
std::optional<std::string> storyMapBytes(const StoryGraph& graph, int currentPage, MapFormat format,
                                         std::string* error = nullptr);

// The same within layout options; *note gets the layout's note (empty for a
// layered map, see StoryMapLayout::note).
std::optional<std::string> storyMapBytes(const StoryGraph& graph, int currentPage, MapFormat format,
                                         const LayoutOptions& options, std::string* note, std::string* error);

// Writes the map of data to path, replacing the file only once the whole map
// is written. False with the reason (Japanese, UTF-8; the caller names the
// file) in *error.
bool exportStoryMap(const ScenarioData& data, int currentPage, const std::filesystem::path& path,
                    std::string* error = nullptr);
bool exportStoryMap(const ScenarioData& data, int currentPage, const std::filesystem::path& path,
                    const LayoutOptions& options, std::string* note, std::string* error);

} // namespace velmora::map
