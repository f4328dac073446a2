/*
 * Writes a scenario's story map to a file whose extension picks the format. The command line is
 * parsed completely before the scenario is read, so a usage error leaves the disk untouched. The
 * parsing functions pass one argument index by reference, and taking an option's value moves it
 * forward. A usage error is reported where it is found, and the false that follows is just handed
 * up to runMap, which turns it into the exit code.
 */
#include "cli/map_command.h"

#include <charconv>
#include <filesystem>
#include <string>

#include "cli/messages.h"
#include "core/scenario_file.h"
#include "map/map_export.h"

namespace velmora::cli {
namespace {

struct MapOptions {
    std::string scenario;
    std::string output;
    int page = 0;   // highlighted page; 0 for none
    bool help = false;
};

void printMapHelp(std::ostream& out)
{
    out << "使い方: " << ProgramName << " map シナリオ.ssf -o 地図.(svg|png|dot) [--page P]\n\n"
        << "ページを箱、ページ移動と選択肢を矢印にしたストーリーマップを書き出します。\n"
        << "形式は出力ファイルの拡張子で決まります (.svg, .png, .dot)。\n"
        << "  -o, --output ファイル  書き出すファイル\n"
        << "  --page P              ページ P を強調して描きます\n"
        << "  -h, --help            この説明を表示します\n"
        << "終了コード: 0 成功、1 読み込み・書き出しの失敗、2 コマンド行の誤り\n";
}

// Accepts the text only if the number fills it: "12" passes, while "12a", "+3" and an empty text
// fail. "0" parses but is below 1, and a number too large for int fails through ec.
bool readPage(std::string_view text, int& page)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), page);
    return ec == std::errc() && end == text.data() + text.size() && page >= 1;
}

// The value of an option that takes one: the next argument.
bool takeValue(Arguments args, std::size_t& i, std::string_view option, std::string& value,
               std::ostream& err)
{
    // Any next argument counts as the value, even one that looks like an option: "-o --page" names
    // the output file "--page".
    if (i + 1 >= args.size()) {
        reportUsageError(err, std::string(option) + " の後にファイルや番号を指定してください。");
        return false;
    }
    // Leaves i on the value, so the loop's own ++i in parseMapOptions goes on to the argument
    // after it.
    value = args[++i];
    return true;
}

bool parseOption(Arguments args, std::size_t& i, MapOptions& options, std::ostream& err)
{
    const auto arg = args[i];
    std::string value;
    // Only sets the flag. Parsing goes on, so a wrong option after --help is still a usage error.
    if (arg == "-h" || arg == "--help") {
        options.help = true;
        return true;
    }
    if (arg == "-o" || arg == "--output")
        return takeValue(args, i, arg, options.output, err);
    if (arg == "--page") {
        if (!takeValue(args, i, arg, value, err))
            return false;
        if (readPage(value, options.page))
            return true;
        reportUsageError(err, "--page には 1 以上のページ番号を指定してください。");
        return false;
    }
    reportUsageError(err, "map の不明なオプション「" + std::string(arg) + "」です。");
    return false;
}

bool parseMapOptions(Arguments args, MapOptions& options, std::ostream& err)
{
    bool onlyNames = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto arg = args[i];
        // After "--" every argument is a name, so a scenario whose name begins with a dash can be
        // given. A second "--" is then a name as well.
        if (!onlyNames && arg == "--") {
            onlyNames = true;
        } else if (!onlyNames && arg.starts_with("-") && arg != "-") {
            if (!parseOption(args, i, options, err))
                return false;
        } else if (options.scenario.empty()) {
            options.scenario = arg;
        } else {
            reportUsageError(err, "シナリオは一つだけ指定してください (「" + std::string(arg) + "」が余分です)。");
            return false;
        }
    }
    // Comes before the checks for required names, so that "map --help" works without a scenario or
    // output.
    if (options.help)
        return true;
    if (options.scenario.empty() || options.output.empty()) {
        reportUsageError(err, "シナリオと -o の出力ファイルを指定してください。");
        return false;
    }
    // Refuses an unusable extension here, with the usage exit code, before the scenario is loaded.
    if (!map::mapFormatForPath(options.output)) {
        reportUsageError(err, "出力ファイルの拡張子は .svg、.png、.dot のどれかにしてください。");
        return false;
    }
    return true;
}

} // namespace

int runMap(Arguments args, Streams io)
{
    MapOptions options;
    if (!parseMapOptions(args, options, io.err))
        return ExitUsage;
    if (options.help) {
        printMapHelp(io.out);
        return ExitSuccess;
    }
    Diagnostic error;
    auto data = readScenarioFile(std::filesystem::path(options.scenario), &error);
    if (!data) {
        reportDiagnostic(io.err, options.scenario, error);
        return ExitFailure;
    }
    std::string reason;
    // A failed export is reported against the output file, whereas a failed read above names the
    // scenario.
    if (!map::exportStoryMap(*data, options.page, std::filesystem::path(options.output), &reason)) {
        reportFileError(io.err, options.output, reason);
        return ExitFailure;
    }
    return ExitSuccess;
}

} // namespace velmora::cli
