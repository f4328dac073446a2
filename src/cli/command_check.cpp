// velmora-cli check SCENARIO.ssf [--json] [--translation FILE.po]: the scenario checker's findings,
// one line each ("FILE: Pページ L行目 C文字目: 重大度: message") or as JSON.
// Exit code 1 when there is an error (or the file cannot be read), 0 otherwise.
#include <filesystem>
#include <string>
#include <system_error>

#include "cli/command_line.h"
#include "cli/messages.h"
#include "cli/scenario_input.h"
#include "cli/translation_check.h"
#include "core/checking/checker.h"
#include "core/diagnostic_place.h"
#include "core/text/json_writer.h"
#include "core/text/text.h"

namespace velmora::cli {

namespace {

// The rule id of the reader's notice about content after the last page.
constexpr std::string_view TrailingContentRule = "trailing-content";

struct CheckOptions {
    std::string scenario;
    std::string translation;   // a PO file whose findings are added
    bool json = false;
};

void printCheckHelp(std::ostream& out)
{
    out << "使い方: " << ProgramName << " check シナリオ.ssf [--json] [--translation 翻訳.po]\n\n"
        << "シナリオを調べ、スクリプトの生成を止める行、何も出力しない行、意図と違う動きをしそうな行を\n"
        << "1件1行で表示します (ファイル: Pページ L行目 C文字目: 重大度: 内容)。\n"
        << "  --json     結果を JSON の配列で表示します\n"
        << "  --translation PO  PO ファイルの訳も調べます (要確認の行、シナリオにない行の訳、画面からはみ出す訳、\n"
        << "             書けない文字、文を変える文字)。行の数は標準エラーに出します\n"
        << "  -h, --help この説明を表示します\n"
        << "終了コード: 0 エラーなし (警告・情報は含みます)、1 エラーあり・読み込みの失敗、2 コマンド行の誤り\n";
}

// Words for the readable lines. The switch has no default, so a compiler can warn when a new
// severity is added without a word; the empty return only serves values outside the enum.
std::string_view severityWord(Severity severity)
{
    switch (severity) {
    case Severity::Error: return "エラー";
    case Severity::Warning: return "警告";
    case Severity::Note: return "情報";
    }
    return "";
}

// Fixed English ids for the JSON output, kept apart from severityWord so that a change to the
// displayed wording does not reach programs that read the JSON.
std::string_view severityId(Severity severity)
{
    switch (severity) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Note: return "note";
    }
    return "";
}

// May be empty when the diagnostic has no place; printLines then leaves the place out along with
// its colon.
std::string placeOf(const Diagnostic& d)
{
    return toUtf8(describePlace(d));
}

// Writes one finding per line. The message is written as it is, without the escaping printJson
// applies.
void printLines(std::ostream& out, std::string_view file, const Findings& findings)
{
    for (const auto& f : findings) {
        const auto& d = f.diagnostic;
        const std::string place = placeOf(d);
        out << file << ": " << (place.empty() ? "" : place + ": ") << severityWord(d.severity) << ": " << toUtf8(d.message) << '\n';
    }
}

void printJson(std::ostream& out, std::string_view file, const Findings& findings)
{
    JsonWriter json(JsonSpacing::Spaced);
    json.beginArray(JsonLines::OnePerLine);
    for (const auto& f : findings) {
        const auto& d = f.diagnostic;
        json.beginObject()
            .field("file", file)
            .field("rule", f.rule)
            .field("severity", severityId(d.severity))
            .field("page", d.page)
            .field("line", d.line)
            .field("column", d.column)
            .field("endColumn", d.endColumn)
            .field("message", d.message)
            .endObject();
    }
    out << json.endArray().text() << '\n';
}

} // namespace

int runCheck(Arguments args, Streams io)
{
    CheckOptions options;
    const Syntax syntax{.command = "check",
                        .options = {flag("--json", options.json), translationOption(options.translation)},
                        .printHelp = printCheckHelp};
    if (const auto done = parseCommandLine(args, syntax, options.scenario, io))
        return *done;
    Diagnostics notices;
    auto data = readScenarioReporting(options.scenario, io.err, &notices);
    if (!data)
        return ExitFailure;
    const auto pageTexts = pageTextsOf(std::move(data->texts));
    // Pictures and sounds are looked for where the game will look: beside the scenario.
    std::error_code ec;
    auto folder = std::filesystem::absolute(std::filesystem::path(options.scenario), ec).parent_path();
    // What the reader left unread comes first, as it stands at the file's end.
    Findings findings;
    for (auto& notice : notices)
        findings.push_back(Finding{TrailingContentRule, std::move(notice)});
    for (auto& finding : checkScenarioFindings(pageTexts, data->entries, folder))
        findings.push_back(std::move(finding));
    if (!options.translation.empty() && !appendTranslationFindings(pageTexts, options.translation, io.err, findings))
        return ExitFailure;
    if (options.json)
        printJson(io.out, options.scenario, findings);
    else
        printLines(io.out, options.scenario, findings);
    for (const auto& f : findings)
        if (f.diagnostic.severity == Severity::Error)
            return ExitFailure;
    return ExitSuccess;
}

} // namespace velmora::cli
