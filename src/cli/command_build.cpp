// velmora-cli build SCENARIO.ssf [-o SCRIPT.as] [--map]
#include <filesystem>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/messages.h"
#include "core/scenario_file.h"
#include "generator/generator.h"
#include "generator/script_line_table.h"

namespace velmora::cli {

namespace {

struct BuildOptions {
    std::string scenario;
    std::string output;   // empty: derived from the scenario's path
    bool map = false;
    bool help = false;
};

void printBuildHelp(std::ostream& out)
{
    out << "使い方: " << ProgramName << " build シナリオ.ssf [-o スクリプト.as] [--map]\n\n"
        << "シナリオを読み、HSP スクリプトを書き出します。\n"
        << "  -o, --output ファイル  書き出すスクリプト (省略時はシナリオの .ssf を .as に替えた名前、\n"
        << "                         .ssf で終わらないときは .as を付けた名前)\n"
        << "  --map                  スクリプトの行とシナリオのページ・行の対応表を\n"
        << "                         スクリプト名 + .map に書き出します (スクリプト行<TAB>ページ<TAB>行)\n"
        << "  -h, --help             この説明を表示します\n";
}

// Fills options; on a usage error reports it and returns false.
bool parseBuildOptions(Arguments args, BuildOptions& options, std::ostream& err)
{
    bool onlyNames = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto arg = args[i];
        if (!onlyNames && (arg == "-h" || arg == "--help")) {
            options.help = true;
        } else if (!onlyNames && arg == "--map") {
            options.map = true;
        } else if (!onlyNames && (arg == "-o" || arg == "--output")) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                reportUsageError(err, "「" + std::string(arg) + "」の後に書き出すファイル名がありません。");
                return false;
            }
            options.output = args[++i];
        } else if (!onlyNames && arg == "--") {
            onlyNames = true;
        } else if (!onlyNames && arg.starts_with("-") && arg != "-") {
            reportUsageError(err, "build の不明なオプション「" + std::string(arg) + "」です。");
            return false;
        } else if (options.scenario.empty()) {
            options.scenario = arg;
        } else {
            reportUsageError(err, "シナリオは一つだけ指定してください (「" + std::string(arg) + "」が余分です)。");
            return false;
        }
    }
    if (!options.help && options.scenario.empty()) {
        reportUsageError(err, "シナリオのファイルを指定してください。");
        return false;
    }
    return true;
}

// The scenario's path with ".ssf" replaced by ".as", or ".as" appended.
std::string defaultScriptPath(const std::string& scenario)
{
    constexpr std::string_view Extension = ".ssf";
    if (scenario.size() > Extension.size() && scenario.ends_with(Extension))
        return scenario.substr(0, scenario.size() - Extension.size()) + ".as";
    return scenario + ".as";
}

std::vector<std::u16string> pageTextsOf(ScenarioData data)
{
    std::vector<std::u16string> texts;
    texts.reserve(data.texts.size() + 1);
    texts.emplace_back();   // slot 0 belongs to no page
    for (auto& text : data.texts)
        texts.push_back(std::move(text));
    return texts;
}

} // namespace

int runBuild(Arguments args, Streams io)
{
    BuildOptions options;
    if (!parseBuildOptions(args, options, io.err))
        return ExitUsage;
    if (options.help) {
        printBuildHelp(io.out);
        return ExitSuccess;
    }
    const std::string output = options.output.empty() ? defaultScriptPath(options.scenario) : options.output;

    Diagnostic error;
    auto data = readScenarioFile(std::filesystem::path(options.scenario), &error);
    if (!data) {
        // The reader's message names the file and the file line itself.
        reportMessage(io.err, error);
        return ExitFailure;
    }
    const auto pageTexts = pageTextsOf(std::move(*data));

    ScriptLineTable table;
    const auto result = writeScriptFile(pageTexts, std::filesystem::path(output), options.map ? &table : nullptr);
    if (!result.ok) {
        // A failure at a scenario line belongs to the scenario; one without a
        // place is about the script file.
        reportDiagnostic(io.err, result.error.page > 0 ? options.scenario : output, result.error);
        return ExitFailure;
    }
    if (options.map) {
        const std::string mapPath = output + ".map";
        std::string reason;
        if (!writeScriptLineTableFile(table, std::filesystem::path(mapPath), &reason)) {
            reportFileError(io.err, mapPath, "対応表を書き出せませんでした。" + reason);
            return ExitFailure;
        }
    }
    return ExitSuccess;
}

} // namespace velmora::cli
