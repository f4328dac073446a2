#include "map/map_export.h"

#include <algorithm>
#include <cctype>

#include "core/files/atomic_file.h"
#include "map/map_dot.h"
#include "map/map_layout.h"
#include "core/text/path_utf8.h"

namespace velmora::map {
namespace {

// Graphviz's output format names for the two picture formats. PNG goes
// through cairo, which draws the Japanese text with the system's fonts.
const char* rendererFormat(MapFormat format)
{
    return format == MapFormat::Png ? "png:cairo" : "svg";
}

// Cairo draws no bitmap of 32767 pixels or more on a side (Graphviz then
// shrinks it itself, saying so in English on stderr): a larger map is drawn
// at a lower resolution, chosen here, and the note says so.
constexpr double BitmapDotsPerInch = 96;
constexpr double LargestBitmapSide = 32000;
constexpr double GraphPadPoints = 4;

// The resolution at which the PNG of the layout fits the bitmap limit; 0 when
// it fits at the usual one.
double fittingDotsPerInch(const StoryMapLayout& layout)
{
    const auto& g = layout.geometry();
    const double side = std::max(g.width, g.height) + 2 * GraphPadPoints;
    if (side * BitmapDotsPerInch / 72 <= LargestBitmapSide)
        return 0;
    return LargestBitmapSide * 72 / side;
}

void fail(std::string* error, std::string message)
{
    if (error)
        *error = std::move(message);
}

} // namespace

std::optional<MapFormat> mapFormatForPath(const std::filesystem::path& path)
{
    // The extension keeps its dot, so "map.SVG" becomes ".svg"; a file named just ".svg" has no
    // extension and gives nothing.
    std::string ext = utf8FromPath(path.extension());
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".svg")
        return MapFormat::Svg;
    if (ext == ".png")
        return MapFormat::Png;
    if (ext == ".dot")
        return MapFormat::Dot;
    return std::nullopt;
}

std::optional<std::string> storyMapBytes(const StoryGraph& graph, int currentPage, MapFormat format,
                                         std::string* error)
{
    return storyMapBytes(graph, currentPage, format, LayoutOptions{}, nullptr, error);
}

std::optional<std::string> storyMapBytes(const StoryGraph& graph, int currentPage, MapFormat format,
                                         const LayoutOptions& options, std::string* note, std::string* error)
{
    if (format == MapFormat::Dot)
        return storyMapDot(graph, currentPage);
    std::string reason;
    auto layout = StoryMapLayout::create(graph, currentPage, options, &reason);
    if (!layout) {
        fail(error, "地図を配置できません: " + reason);
        return std::nullopt;
    }
    if (note)
        *note = layout->note();
    const double dpi = format == MapFormat::Png ? fittingDotsPerInch(*layout) : 0;
    if (dpi > 0 && note) {
        const int percent = std::max(1, static_cast<int>(dpi * 100 / BitmapDotsPerInch));
        *note += (note->empty() ? "" : " ") + std::string("地図が PNG の画像には大きすぎるため、") +
                 std::to_string(percent) + "% に縮小して描きました。";
    }
    auto bytes = layout->render(rendererFormat(format), dpi);
    if (!bytes)
        fail(error, std::string("Graphviz で「") + rendererFormat(format) + "」形式を描けません。");
    return bytes;
}

bool exportStoryMap(const ScenarioData& data, int currentPage, const std::filesystem::path& path,
                    std::string* error)
{
    return exportStoryMap(data, currentPage, path, LayoutOptions{}, nullptr, error);
}

bool exportStoryMap(const ScenarioData& data, int currentPage, const std::filesystem::path& path,
                    const LayoutOptions& options, std::string* note, std::string* error)
{
    auto format = mapFormatForPath(path);
    if (!format) {
        fail(error, "ファイル名の拡張子は .svg、.png、.dot のどれかにしてください。");
        return false;
    }
    auto bytes = storyMapBytes(buildStoryGraph(data), currentPage, *format, options, note, error);
    if (!bytes)
        return false;
    // Opened only once all the bytes exist, so a failed layout or render does not touch the
    // target.
    AtomicFile file(path);
    if (!file.open() || !file.write(*bytes) || !file.commit()) {
        fail(error, "書き出せません: " + file.error());
        return false;
    }
    return true;
}

} // namespace velmora::map
