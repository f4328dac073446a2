// velmora-cli export SCENARIO.ssf --web DIR [--allow-missing]
#include <filesystem>
#include <string>

#include "cli/command_line.h"
#include "cli/messages.h"
#include "cli/scenario_input.h"
#include "core/text/path_utf8.h"
#include "core/text/text.h"
#include "web/export/web_export.h"

namespace velmora::cli {

namespace {

// Turns one scenario into a folder that plays in a browser. The parsed arguments fill one struct
// through references held by the option table; then the run finds the web player, reads the
// scenario, fills a request and hands it to the exporter. A bad command line or an absent player
// ends the run before the scenario is read. Problems go to the error stream, and the exit code
// sums up the result.
struct ExportArgs {
    std::string scenario;
    std::string web;
    bool allowMissing = false;
};

void printExportHelp(std::ostream& out)
{
    out << "使い方: " << ProgramName << " export シナリオ.ssf --web フォルダー [--allow-missing]\n\n"
        << "ゲームをブラウザーで遊べる形に書き出します。フォルダーの index.html を開くと始まります\n"
        << "(ディスクからでも、静的なウェブサーバーからでも)。\n"
        << "  --web フォルダー   書き出すフォルダー (無ければ作ります)\n"
        << "  --allow-missing    シナリオのフォルダーに無い画像・音のファイルがあっても書き出します\n"
        << "  -h, --help         この説明を表示します\n\n"
        << "終了コード: 0 書き出した、1 読み込み・書き出しの失敗か無いファイル、2 コマンド行の誤り\n";
}

Syntax exportSyntax(ExportArgs& a)
{
    return {
        .command = "export",
        .options = {flag("--allow-missing", a.allowMissing),
                    {"--web", {}, true,
                     [&a](std::string_view option, std::string_view value, std::ostream& err) {
                         // An empty value is refused here because an empty a.web is how complete
                         // tells that --web was not given at all.
                         if (value.empty()) {
                             reportUsageError(err, "「" + std::string(option) + "」の後に書き出すフォルダーがありません。");
                             return false;
                         }
                         a.web = value;
                         return true;
                     }}},
        .printHelp = printExportHelp,
        .complete =
            [&a](const std::string& scenario, std::ostream& err) {
                if (!requireScenario(scenario, err))
                    return false;
                if (a.web.empty()) {
                    reportUsageError(err, "書き出すフォルダーを「--web フォルダー」で指定してください。");
                    return false;
                }
                return true;
            },
    };
}

} // namespace

int runExport(Arguments args, Streams io)
{
    ExportArgs a;
    // A value here is the exit code of a finished run. The option table refers to a, so a must
    // outlive the parse.
    if (const auto done = parseCommandLine(args, exportSyntax(a), a.scenario, io))
        return *done;
    WebExportRequest request;
    request.playerFolder = findWebPlayer();
    if (request.playerFolder.empty()) {
        reportFileError(io.err, a.web,
                        "ブラウザー用のプレイヤー (velmora-player.js) が見つかりません。"
                        "プログラムと一緒に入っている web フォルダーを置くか、VELMORA_WEB_PLAYER で指定してください。");
        return ExitFailure;
    }
    auto data = readScenarioReporting(a.scenario, io.err);
    if (!data)
        return ExitFailure;
    const std::filesystem::path scenarioFile = pathFromUtf8(a.scenario);
    request.pageTexts = pageTextsOf(std::move(data->texts));
    // Made absolute before the parent is taken: for a bare "game.ssf" the parent of the relative
    // path would be empty, while this gives the current folder.
    request.scenarioFolder = std::filesystem::absolute(scenarioFile).parent_path();
    request.title = fromUtf8(utf8FromPath(scenarioFile.stem()));
    request.gameId = webGameId(scenarioFile);
    request.output = pathFromUtf8(a.web);
    request.allowMissing = a.allowMissing;

    const WebExportResult result = exportWebGame(request);
    if (!result.generation.ok) {
        reportDiagnostic(io.err, a.scenario, result.generation.error);
        return ExitFailure;
    }
    // Each entry is copied, so --allow-missing can lower its severity without touching the result.
    // The list is printed before the failure check and is seen even when writing failed.
    for (Diagnostic missing : result.missing) {
        if (a.allowMissing)
            missing.severity = Severity::Warning;
        reportDiagnostic(io.err, a.scenario, missing);
    }
    if (!result.failure.empty()) {
        reportFileError(io.err, a.web, toUtf8(result.failure));
        return ExitFailure;
    }
    // With no failure text left to report, the exporter's own ok still decides.
    return result.ok ? ExitSuccess : ExitFailure;
}

} // namespace velmora::cli
