// velmora-cli build SCENARIO.ssf [-o SCRIPT.as] [--map] [--target hsp2|hsp3] [--translation FILE.po]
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
#include "generator/hsp3/hsp3_target.h"
#include "generator/script_line_table.h"
#include "core/text/path_utf8.h"

namespace velmora::cli {

namespace {

struct BuildOptions {
    std::string scenario;
    std::string output;   // empty: derived from the scenario's path
    std::string translation;   // a PO file; empty for the scenario's own language
    bool map = false;
    bool hsp3 = false;   // --target hsp3: the HSP 3 script
};

void printBuildHelp(std::ostream& out)
{
    out << "使い方: " << ProgramName << " build シナリオ.ssf [-o スクリプト.as] [--map] [--target hsp2|hsp3] [--translation 翻訳.po]\n\n"
        << "シナリオを読み、HSP スクリプトを書き出します。\n"
        << "  -o, --output ファイル  書き出すスクリプト (省略時はシナリオの .ssf を .as に替えた名前、\n"
        << "                         .ssf で終わらないときは .as を付けた名前。HSP 3 では .as の代わりに .hsp)\n"
        << "  --target 名前          hsp2 (既定): HSP 2.x のスクリプト、hsp3: HSP 3 (OpenHSP 3.7) のスクリプト\n"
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

std::string valueMissing(std::string_view option)
{
    if (option == "--target")
        return "「--target」の後にスクリプトの種類 (hsp2 か hsp3) がありません。";
    return fileNameMissing(option);
}

Syntax buildSyntax(BuildOptions& options)
{
    return {
        .command = "build",
        .options = {flag("--map", options.map),
                    {"--target", {}, true,
                     [&options](std::string_view, std::string_view value, std::ostream& err) {
                         if (value != "hsp2" && value != "hsp3") {
                             reportUsageError(err, "「--target」には hsp2 か hsp3 を書きます (「" + shownArgument(value) + "」は使えません)。");
                             return false;
                         }
                         options.hsp3 = value == "hsp3";
                         return true;
                     }},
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
        .missingValue = valueMissing,
    };
}

// The scenario's path with ".ssf" replaced by the script's extension (".as",
// or ".hsp" for HSP 3), or the extension appended.
std::string defaultScriptPath(const std::string& scenario, std::string_view script)
{
    constexpr std::string_view Extension = ".ssf";
    if (scenario.size() > Extension.size() && scenario.ends_with(Extension))
        return scenario.substr(0, scenario.size() - Extension.size()) + std::string(script);
    return scenario + std::string(script);
}

// Reports a failed generation: at a scenario line it belongs to the
// scenario; one without a place is about the file it names.
int reportFailure(const GenerationResult& result, const std::string& scenario, const std::string& output,
                  Streams io)
{
    const std::string file = result.error.page > 0 ? scenario
                             : result.file.empty() ? output
                                                   : utf8FromPath(result.file);
    reportDiagnostic(io.err, file, result.error);
    return ExitFailure;
}

// The plain build: each page is written as it is read, so neither the
// scenario's texts nor the script are held whole.
int buildStreamed(const std::string& scenario, const std::string& output, Streams io)
{
    Diagnostic readError;
    const auto result = writeScriptFileStreamed(pathFromUtf8(output), [&](ScriptStream& stream) {
        const auto onPage = [&stream](std::size_t page, const std::u16string&, const std::u16string& text) {
            stream.writePage(static_cast<int>(page), text);
        };
        return readScenarioFilePages(pathFromUtf8(scenario), onPage, &readError);
    });
    if (!result) {
        // The reader's message names the file and the file line itself.
        reportMessage(io.err, readError);
        return ExitFailure;
    }
    return result->ok ? ExitSuccess : reportFailure(*result, scenario, output, io);
}

} // namespace

int runBuild(Arguments args, Streams io)
{
    BuildOptions options;
    if (const auto done = parseCommandLine(args, buildSyntax(options), options.scenario, io))
        return *done;
    const std::string output =
        options.output.empty() ? defaultScriptPath(options.scenario, options.hsp3 ? ".hsp" : ".as") : options.output;

    // The HSP 3 target is made for the page count, known only once all is read.
    if (options.translation.empty() && !options.map && !options.hsp3)
        return buildStreamed(options.scenario, output, io);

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

    const Hsp3Target hsp3(static_cast<int>(pageTexts.size()) - 1);
    const ScriptTarget& target = options.hsp3 ? static_cast<const ScriptTarget&>(hsp3) : hsp2Target();
    const auto result = options.map ? writeScriptAndLineTableFiles(pageTexts, pathFromUtf8(output),
                                                                   pathFromUtf8(output + ".map"), target)
                                    : writeScriptFile(pageTexts, pathFromUtf8(output), nullptr, target);
    return result.ok ? ExitSuccess : reportFailure(result, options.scenario, output, io);
}

} // namespace velmora::cli
