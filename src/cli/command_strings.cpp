// velmora-cli strings SCENARIO.ssf [-o FILE.po] [--language LL]: the strings
// the player reads as a gettext PO file, updated in place as msgmerge does.
#include <filesystem>
#include <string>

#include "cli/command_line.h"
#include "cli/messages.h"
#include "cli/scenario_input.h"
#include "cli/translation_input.h"
#include "core/text/path_utf8.h"
#include "core/text/text.h"
#include "core/translation/po_file.h"
#include "core/translation/po_merge.h"

namespace velmora::cli {

namespace {

// Writes the strings a player reads into a PO catalogue, merging them with the one already at the
// output path. That path is settled first because the same file is both input and output: the
// scenario and the old catalogue are read, merged in memory, and saved. A failed read returns
// before the save, so the existing translations stay as they were. A summary of counts ends the
// run.
struct StringsOptions {
    std::string scenario;
    std::string output;     // empty: the scenario's path with ".po"
    std::string language;   // empty: the file's own, "en" for a new one
};

void printStringsHelp(std::ostream& out)
{
    out << "使い方: " << ProgramName << " strings シナリオ.ssf [-o 翻訳.po] [--language 言語]\n\n"
        << "プレイヤーが読む文字列 (本文の行と「タイトル」の文字列) を gettext の PO ファイルに書き出します。\n"
        << "PO ファイルがすでにあれば msgmerge と同じように更新します: 訳はそのまま残り、\n"
        << "書き換えた行は要確認 (fuzzy) に、なくなった行は廃止 (#~) になり、新しい行が加わります。\n"
        << "  -o, --output ファイル  PO ファイル (省略時はシナリオの .ssf を .po に替えた名前)\n"
        << "  --language 言語        訳す言語のコード (例 en、zh_TW)。新しいファイルの既定は en\n"
        << "  -h, --help             この説明を表示します\n"
        << "終了コード: 0 成功、1 読み込み・書き出しの失敗、2 コマンド行の誤り\n";
}

// "game.ssf" becomes "game.po". The match is case-sensitive and needs a name before the extension,
// so "game.SSF" gives "game.SSF.po" and a bare ".ssf" gives ".ssf.po".
std::string defaultPoPath(const std::string& scenario)
{
    constexpr std::string_view Extension = ".ssf";
    if (scenario.size() > Extension.size() && scenario.ends_with(Extension))
        return scenario.substr(0, scenario.size() - Extension.size()) + ".po";
    return scenario + ".po";
}

// Language codes are letters, digits, "_", "-" and "@" (sr@latin).
bool isLanguageCode(std::string_view code)
{
    // The limit counts bytes. Empty is refused because an empty language in the options stands for
    // no choice made.
    if (code.empty() || code.size() > 32)
        return false;
    // The cast is needed because isalnum has undefined behaviour for most negative values, which
    // bytes above 127 become where char is signed.
    for (const char c : code)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '@')
            return false;
    return true;
}

} // namespace

int runStrings(Arguments args, Streams io)
{
    StringsOptions options;
    const Syntax syntax{
        .command = "strings",
        .options = {{"--output", "-o", true,
                     [&options](std::string_view option, std::string_view value, std::ostream& err) {
                         // An empty name would otherwise look like no -o at all and fall back to
                         // the default path.
                         if (value.empty()) {
                             reportUsageError(err, "「" + std::string(option) + "」の後に PO ファイルの名前がありません。");
                             return false;
                         }
                         options.output = value;
                         return true;
                     }},
                    {"--language", "", true,
                     [&options](std::string_view, std::string_view value, std::ostream& err) {
                         if (!isLanguageCode(value)) {
                             reportUsageError(err, "言語のコード「" + shownArgument(value) +
                                                       "」が読めません（例 en、zh_TW）。");
                             return false;
                         }
                         options.language = value;
                         return true;
                     }}},
        .printHelp = printStringsHelp,
    };
    if (const auto done = parseCommandLine(args, syntax, options.scenario, io))
        return *done;
    const std::string output = options.output.empty() ? defaultPoPath(options.scenario) : options.output;

    auto data = readScenarioReporting(options.scenario, io.err);
    if (!data)
        return ExitFailure;
    // The texts are moved out of data, so data->texts must not be used below.
    const auto pageTexts = pageTextsOf(std::move(data->texts));

    bool missing = false;
    auto old = readTranslationReporting(output, io.err, true, &missing);
    // An absent file is fine and leads to a new catalogue. Any other failed read stops here, since
    // merging with nothing would replace translations that are still in the file.
    if (!old && !missing)
        return ExitFailure;

    const translation::MergeSettings settings{
        .project = fromUtf8(utf8FromPath(pathFromUtf8(options.scenario).filename())),
        .language = fromUtf8(options.language),
        .now = translation::headerDateNow(),
    };
    const auto merged = translation::mergeCatalog(old, translation::scenarioStrings(pageTexts), settings);
    // An empty string means that the save succeeded.
    if (const auto failure = po::saveCatalogFile(pathFromUtf8(output), merged); !failure.empty()) {
        reportFileError(io.err, output, toUtf8(failure));
        return ExitFailure;
    }
    const auto counts = translation::countMessages(merged);
    // The success summary also goes to the error stream. Its total leaves out obsolete entries: 10
    // translated, 2 fuzzy and 3 untranslated give 15, with the obsolete ones counted apart.
    reportFileError(io.err, output,
                    std::to_string(counts.translated + counts.fuzzy + counts.untranslated) + " 件 (" +
                        countsText(counts.translated, counts.fuzzy, counts.untranslated) + ")、廃止 " +
                        std::to_string(counts.obsolete) + " 件");
    return ExitSuccess;
}

} // namespace velmora::cli
