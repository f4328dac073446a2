// velmora-cli build SCENARIO.ssf [-o SCRIPT.as] [--map] [--translation FILE.po]
#include <filesystem>
#include <optional>
#include <string>

#include "cli/command_line.h"
#include "cli/messages.h"
#include "cli/scenario_input.h"
#include "cli/translation_build.h"
#include "cli/translation_check.h"
#include "core/files/scenario_file.h"
#include "generator/generator.h"
#include "generator/script_line_table.h"
#include "core/text/path_utf8.h"

namespace velmora::cli {

namespace {

struct BuildOptions {
    std::string scenario;
    std::string output;   // empty: derived from the scenario's path
    std::string translation;   // a PO file; empty for the scenario's own language
    bool map = false;
};

void printBuildHelp(std::ostream& out)
{
    out << "使い方: " << ProgramName << " build シナリオ.ssf [-o スクリプト.as] [--map] [--translation 翻訳.po]\n\n"
        << "シナリオを読み、HSP スクリプトを書き出します。\n"
        << "  -o, --output ファイル  書き出すスクリプト (省略時はシナリオの .ssf を .as に替えた名前、\n"
        << "                         .ssf で終わらないときは .as を付けた名前)\n"
        << "  --map                  スクリプトの行とシナリオのページ・行の対応表を\n"
        << "                         スクリプト名 + .map に書き出します (スクリプト行<TAB>ページ<TAB>行)\n"
        << "  --translation PO       PO ファイルの訳でゲームを書き出します (訳のない行と要確認の行は原文のまま)\n"
        << "  -h, --help             この説明を表示します\n";
}

// "「-o」の後に書き出すファイル名がありません。"
std::string fileNameMissing(std::string_view option)
{
    return "「" + std::string(option) + "」の後に書き出すファイル名がありません。";
}

Syntax buildSyntax(BuildOptions& options)
{
    return {
        .command = "build",
        .options = {flag("--map", options.map),
                    {"--output", "-o", true,
                     [&options](std::string_view option, std::string_view value, std::ostream& err) {
                         if (value.empty()) {
                             reportUsageError(err, fileNameMissing(option));
                             return false;
                         }
                         options.output = value;
                         return true;
                     }},
                    translationOption(options.translation)},
        .printHelp = printBuildHelp,
        .missingValue = fileNameMissing,
    };
}

// The scenario's path with ".ssf" replaced by ".as", or ".as" appended.
std::string defaultScriptPath(const std::string& scenario)
{
    constexpr std::string_view Extension = ".ssf";
    if (scenario.size() > Extension.size() && scenario.ends_with(Extension))
        return scenario.substr(0, scenario.size() - Extension.size()) + ".as";
    return scenario + ".as";
}

} // namespace

int runBuild(Arguments args, Streams io)
{
    BuildOptions options;
    if (const auto done = parseCommandLine(args, buildSyntax(options), options.scenario, io))
        return *done;
    const std::string output = options.output.empty() ? defaultScriptPath(options.scenario) : options.output;

    auto data = readScenarioReporting(options.scenario, io.err);
    if (!data)
        return ExitFailure;
    auto pageTexts = pageTextsOf(std::move(data->texts));
    if (!options.translation.empty()) {
        auto translated = translatedPagesReporting(pageTexts, options.translation, io.err);
        if (!translated)
            return ExitFailure;
        pageTexts = std::move(*translated);
    }

    const auto result = options.map ? writeScriptAndLineTableFiles(pageTexts, pathFromUtf8(output),
                                                                   pathFromUtf8(output + ".map"))
                                    : writeScriptFile(pageTexts, pathFromUtf8(output));
    if (!result.ok) {
        // A failure at a scenario line belongs to the scenario; one without a
        // place is about the file it names.
        const std::string file = result.error.page > 0 ? options.scenario
                                 : result.file.empty() ? output
                                                       : utf8FromPath(result.file);
        reportDiagnostic(io.err, file, result.error);
        return ExitFailure;
    }
    return ExitSuccess;
}

} // namespace velmora::cli
