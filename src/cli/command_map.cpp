// velmora-cli map SCENARIO.ssf -o FILE.(svg|png|dot) [--page N]
#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <string>

#include "cli/command_line.h"
#include "cli/messages.h"
#include "cli/scenario_input.h"
#include "map/map_export.h"
#include "core/text/path_utf8.h"

namespace velmora::cli {
namespace {

// Draws a scenario's pages as a story map and writes it to one file. The option handlers store
// into a single struct by reference, and a final check makes sure that both paths are there and
// that the output's extension names a known format. The scenario is read only after that, and the
// exporter takes the page to highlight and the layout budget from the same struct.
struct MapOptions {
    std::string scenario;
    std::string output;
    int page = 0;   // highlighted page; 0 for none
    map::LayoutOptions layout;
};

void printMapHelp(std::ostream& out)
{
    out << "使い方: " << ProgramName << " map シナリオ.ssf -o 地図.(svg|png|dot) [--page P]\n\n"
        << "ページを箱、ページ移動と選択肢を矢印にしたストーリーマップを書き出します。\n"
        << "形式は出力ファイルの拡張子で決まります (.svg, .png, .dot)。\n"
        << "  -o, --output ファイル  書き出すファイル\n"
        << "  --page P              ページ P を強調して描きます\n"
        << "  --budget 秒           流れに沿った配置にかける時間の上限 (既定 20)。超えるとページ順に並べて描きます\n"
        << "  -h, --help            この説明を表示します\n"
        << "終了コード: 0 成功、1 読み込み・書き出しの失敗、2 コマンド行の誤り\n";
}

// Accepts the text only if all of it is a decimal int of 1 or more. "12" gives 12; "12x" stops
// short of the end, "0" fails the lower bound, and empty text or a number too big for int sets ec,
// so these return false.
bool readPage(std::string_view text, int& page)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), page);
    return ec == std::errc() && end == text.data() + text.size() && page >= 1;
}

// "-o の後にファイルや番号を指定してください。"
std::string fileOrNumberMissing(std::string_view option)
{
    return std::string(option) + " の後にファイルや番号を指定してください。";
}

// Stands in for the default scenario check, so it has to test for an empty scenario itself.
bool outputIsUsable(const MapOptions& options, std::ostream& err)
{
    if (options.scenario.empty() || options.output.empty()) {
        reportUsageError(err, "シナリオと -o の出力ファイルを指定してください。");
        return false;
    }
    // The format comes from the extension alone, so an unknown one is a usage error and not a
    // failed write.
    if (!map::mapFormatForPath(options.output)) {
        reportUsageError(err, "出力ファイルの拡張子は .svg、.png、.dot のどれかにしてください。");
        return false;
    }
    return true;
}

Syntax mapSyntax(MapOptions& options)
{
    return {
        .command = "map",
        .options = {{"--output", "-o", true,
                     [&options](std::string_view, std::string_view value, std::ostream&) {
                         options.output = value;
                         return true;
                     }},
                    numberOption("--budget", [&options](long long n) {
                        // The option already refuses values under 1, so the clamp matters at the
                        // top: 100000 seconds become 86400.
                        options.layout.budget = std::chrono::seconds(std::clamp<long long>(n, 1, 86'400));
                    }),
                    {"--page", {}, true,
                     [&options](std::string_view, std::string_view value, std::ostream& err) {
                         if (readPage(value, options.page))
                             return true;
                         reportUsageError(err, "--page には 1 以上のページ番号を指定してください。");
                         return false;
                     }}},
        .printHelp = printMapHelp,
        .missingValue = fileOrNumberMissing,
        .complete = [&options](const std::string&, std::ostream& err) { return outputIsUsable(options, err); },
    };
}

} // namespace

int runMap(Arguments args, Streams io)
{
    MapOptions options;
    if (const auto done = parseCommandLine(args, mapSyntax(options), options.scenario, io))
        return *done;
    auto data = readScenarioReporting(options.scenario, io.err);
    if (!data)
        return ExitFailure;
    std::string reason, note;
    // A false return is explained by reason, while note can carry a remark about a map that was
    // written.
    if (!map::exportStoryMap(*data, options.page, pathFromUtf8(options.output), options.layout, &note,
                             &reason)) {
        reportFileError(io.err, options.output, reason);
        return ExitFailure;
    }
    // The map exists at this point, so the note goes to the error stream and the exit code stays
    // success.
    if (!note.empty())
        reportFileError(io.err, options.output, "注意: " + note);
    return ExitSuccess;
}

} // namespace velmora::cli
