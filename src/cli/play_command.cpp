// velmora-cli play: runs the game headless with scripted keys and prints what
// it shows, in order, and how it ended.
#include "cli/play_command.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "cli/messages.h"
#include "core/scenario_file.h"
#include "core/text.h"
#include "player/play_session.h"

namespace velmora::cli {

namespace {

struct PlayArgs {
    std::string scenario;
    int start = 1;
    std::vector<player::KeyWord> keys;
    long long maxSteps = 50'000'000;
    bool help = false;
};

void printPlayHelp(std::ostream& out)
{
    out << "使い方: " << ProgramName << " play シナリオ.ssf [--start ページ] [--keys \"SPACE 2 SPACE …\"] [--max-steps N]\n\n"
        << "シナリオのゲームを画面なしで動かし、表示する文章、入ったページ、選択肢、ダイアログと\n"
        << "終わり方を順に表示します。起動モードの選択には「ウインドウ」と答えます。\n"
        << "  --start ページ   このページから始めます (既定 1)\n"
        << "  --keys \"…\"       キー待ちで順に押すキー: SPACE、1〜9、ESC、F1〜F9。\n"
        << "                   YES / NO ははい・いいえのダイアログの答え (無ければ「はい」)\n"
        << "  --max-steps N    実行する文の上限 (既定 50000000)\n"
        << "  -h, --help       この説明を表示します\n\n"
        << "終了コード: 0 ゲームの終わりかキーの尽きたところまで動いた、1 読み込みの失敗・実行時エラー・上限到達、\n"
        << "2 コマンド行の誤り\n";
}

// Splits at white space and appends, so repeated --keys options add up: "SPACE 2" and then "1"
// give SPACE, 2, 1. An empty text adds nothing and succeeds. After a bad word the earlier keys
// stay in the list, but the caller gives up the command.
bool parseKeys(std::string_view text, std::vector<player::KeyWord>& keys, std::ostream& err)
{
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) {
        auto key = player::parseKeyWord(word);
        if (!key) {
            reportUsageError(err, "キー「" + word + "」は使えません (SPACE、1〜9、ESC、F1〜F9、YES、NO)。");
            return false;
        }
        keys.push_back(*key);
    }
    return true;
}

bool parsePlayArgs(Arguments args, PlayArgs& a, std::ostream& err)
{
    bool onlyNames = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // False once "--" has been seen, so that "--start" after it is taken as a scenario name
        // and needs no value.
        bool takesValue = !onlyNames && (arg == "--start" || arg == "--keys" || arg == "--max-steps");
        // Checked once for all three options; the branches below rely on it when they read
        // args[++i].
        if (takesValue && i + 1 >= args.size()) {
            reportUsageError(err, "「" + std::string(arg) + "」の後に値がありません。");
            return false;
        }
        if (!onlyNames && (arg == "-h" || arg == "--help")) {
            // The loop goes on after --help, so a later mistake on the line still wins over the
            // help.
            a.help = true;
        } else if (takesValue && arg == "--start") {
            auto n = numberOption(arg, args[++i], 1, err);
            if (!n)
                return false;
            // Clamped while still long long: 40000 becomes 32767, and a value beyond int cannot
            // wrap in the cast.
            a.start = static_cast<int>(std::min<long long>(*n, 32767));
        } else if (takesValue && arg == "--keys") {
            if (!parseKeys(args[++i], a.keys, err))
                return false;
        } else if (takesValue && arg == "--max-steps") {
            auto n = numberOption(arg, args[++i], 1, err);
            if (!n)
                return false;
            a.maxSteps = *n;
        } else if (!onlyNames && arg == "--") {
            onlyNames = true;
        } else if (!onlyNames && arg.starts_with("-") && arg != "-") {
            reportUsageError(err, "play の不明なオプション「" + std::string(arg) + "」です。");
            return false;
        } else if (a.scenario.empty()) {
            a.scenario = arg;
        } else {
            reportUsageError(err, "シナリオは一つだけ指定してください (「" + std::string(arg) + "」が余分です)。");
            return false;
        }
    }
    // A missing scenario is no error when help was asked for, since runPlay then returns before it
    // loads anything.
    if (!a.help && a.scenario.empty()) {
        reportUsageError(err, "シナリオのファイルを指定してください。");
        return false;
    }
    return true;
}

} // namespace

// The digits must fill the text and the value must reach min. With min 1, "10" gives 10, while
// "10x", "+5", "0" and an empty text are refused. A number too large for long long is refused
// through ec, not wrapped or clamped.
std::optional<long long> numberOption(std::string_view option, std::string_view text, long long min, std::ostream& err)
{
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min) {
        reportUsageError(err, "「" + std::string(option) + "」には " + std::to_string(min) + " 以上の整数を指定してください (「" +
                                  std::string(text) + "」)。");
        return std::nullopt;
    }
    return value;
}

std::optional<LoadedGame> loadGame(const std::string& scenario, std::ostream& err)
{
    Diagnostic error;
    auto data = readScenarioFile(std::filesystem::path(scenario), &error);
    if (!data) {
        reportDiagnostic(err, scenario, error);
        return std::nullopt;
    }
    // The generator takes page texts with slot 0 unused, so an empty text goes in front and shifts
    // the rest: data->texts[0] lands in texts[1], and three pages make four slots.
    std::vector<std::u16string> texts{u""};
    texts.insert(texts.end(), data->texts.begin(), data->texts.end());
    LoadedGame game;
    std::ostringstream script;
    // Script and line table come from the same run of the generator and belong together. The
    // result is checked before compiling, so a script from a failed generation is not compiled.
    auto result = generateScript(texts, script, &game.lines);
    if (!result.ok) {
        reportDiagnostic(err, scenario, result.error);
        return std::nullopt;
    }
    // The script goes from the string stream straight to the compiler, with no file in between.
    game.program = player::compileScript(script.str());
    // Made absolute first because a bare name has an empty parent: "story.ssf" run from /games
    // gives /games and not an empty folder.
    game.folder = std::filesystem::absolute(std::filesystem::path(scenario)).parent_path();
    return game;
}

int runPlay(Arguments args, Streams io)
{
    PlayArgs a;
    if (!parsePlayArgs(args, a, io.err))
        return ExitUsage;
    if (a.help) {
        printPlayHelp(io.out);
        return ExitSuccess;
    }
    auto game = loadGame(a.scenario, io.err);
    if (!game)
        return ExitFailure;
    // The session is given a pointer to the line table inside game, which is declared before it
    // and so outlives it.
    player::PlaySession session(game->program, &game->lines, player::PlayOptions{a.start, a.keys, a.maxSteps});
    // Set before run(), so that the folder is known when the game starts.
    session.host().setGameFolder(game->folder);
    player::PlayResult result = session.run();
    // Printed before the ending is judged, so a run that fails still shows what came before the
    // failure.
    for (const auto& line : result.transcript)
        io.out << toUtf8(line) << '\n';
    // Just these two endings count as failure. Others, such as the keys running out at a wait,
    // give exit code 0.
    bool failed = result.end == player::PlayEnd::Error || result.end == player::PlayEnd::StepLimit;
    return failed ? ExitFailure : ExitSuccess;
}

int runPlayCommand(const std::vector<std::string>& args)
{
    // The views point into args, which the caller keeps alive during the call.
    std::vector<std::string_view> views(args.begin(), args.end());
    return runPlay(Arguments(views), Streams{std::cout, std::cerr});
}

} // namespace velmora::cli
