// velmora-cli play: runs the game headless with scripted keys and prints what
// it shows, in order, and how it ended.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/game_loading.h"
#include "cli/inert_text.h"
#include "cli/messages.h"
#include "core/text/text.h"
#include "player/picture_codec.h"
#include "player/play_session.h"

namespace velmora::cli {

namespace {

// Plays a game without a screen from a list of scripted keys and prints the transcript. The
// arguments become the session's options: starting page, keys, and limits on steps and time. The
// session borrows the loaded game, gets its folder and picture decoder before it runs, and returns
// the transcript with the way the game ended. Once loading has succeeded, that ending sets the
// exit code.
struct PlayArgs {
    std::string scenario;
    int start = 1;
    std::vector<player::KeyWord> keys;
    long long maxSteps = 50'000'000;
    long long maxSeconds = 60;
};

void printPlayHelp(std::ostream& out)
{
    out << "使い方: " << ProgramName << " play シナリオ.ssf [--start ページ] [--keys \"SPACE 2 SPACE …\"] [--max-steps N] [--max-seconds N]\n\n"
        << "シナリオのゲームを画面なしで動かし、表示する文章、入ったページ、選択肢、ダイアログと\n"
        << "終わり方を順に表示します。起動モードの選択には「ウインドウ」と答えます。\n"
        << "  --start ページ   このページから始めます (既定 1)\n"
        << "  --keys \"…\"       キー待ちで順に押すキー: SPACE、1〜9、ESC、F1〜F9。\n"
        << "                   YES / NO ははい・いいえのダイアログの答え (無ければ「はい」)\n"
        << "  --max-steps N    実行する文の上限 (既定 50000000。絵を描く文は描いた点の数に応じて多く数えます)\n"
        << "  --max-seconds N  実行にかける時間の上限 (秒、既定 60。0 で上限なし)\n"
        << "  -h, --help       この説明を表示します\n\n"
        << "終了コード: 0 ゲームの終わりかキーの尽きたところまで動いた、1 読み込みの失敗・実行時エラー・\n"
        << "押せるボタンのない Stop で止まったまま (抜け出せない停止)・上限到達、\n"
        << "2 コマンド行の誤り\n";
}

// Splits on whitespace and appends each word as one key, so "SPACE 2 SPACE" adds three, while
// empty text adds none and still succeeds. The first unknown word is reported and ends the
// reading.
bool parseKeys(std::string_view text, std::vector<player::KeyWord>& keys, std::ostream& err)
{
    // The braces keep this from being parsed as the declaration of a function named in.
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) {
        auto key = player::parseKeyWord(word);
        if (!key) {
            reportUsageError(err, "キー「" + shownArgument(word) + "」は使えません (SPACE、1〜9、ESC、F1〜F9、YES、NO)。");
            return false;
        }
        keys.push_back(*key);
    }
    return true;
}

Syntax playSyntax(PlayArgs& a)
{
    // A start above 32767 is lowered to it before the cast to int. The last argument of
    // --max-seconds is its minimum, 0, which admits "no limit"; its upper bound keeps the later
    // multiplication by 1000 within range.
    return {
        .command = "play",
        .options = {numberOption("--start", [&a](long long n) { a.start = static_cast<int>(std::min<long long>(n, 32767)); }),
                    {"--keys", {}, true,
                     [&a](std::string_view, std::string_view value, std::ostream& err) {
                         return parseKeys(value, a.keys, err);
                     }},
                    numberOption("--max-steps", [&a](long long n) { a.maxSteps = n; }),
                    numberOption("--max-seconds", [&a](long long n) { a.maxSeconds = std::min<long long>(n, 1'000'000'000); }, 0)},
        .printHelp = printPlayHelp,
    };
}

} // namespace

int runPlay(Arguments args, Streams io)
{
    PlayArgs a;
    if (const auto done = parseCommandLine(args, playSyntax(a), a.scenario, io))
        return *done;
    auto game = loadGame(a.scenario, io.err, PageTexts::Drop);
    if (!game)
        return ExitFailure;
    // The session takes a raw pointer to the lines, so game must outlive it. Seconds are scaled by
    // 1000: 60 becomes 60000, and 0 stays 0.
    player::PlaySession session(game->program, game->lines.get(), player::PlayOptions{a.start, a.keys, a.maxSteps, a.maxSeconds * 1000});
    session.host().setGameFolder(game->folder);
    // Pictures are decoded as shot and the play-test window decode them, so
    // that a damaged one stops the game with its name, page and line.
    session.host().setPictureDecoder(player::decodePicture);
    player::PlayResult result = session.run();
    // Printed before the ending is judged, so a run that fails still shows how far it came.
    for (const auto& line : result.transcript)
        printInertLine(io.out, toUtf8(line));
    // Endings not listed here count as success.
    bool failed = result.end == player::PlayEnd::Error || result.end == player::PlayEnd::Trap ||
                  result.end == player::PlayEnd::StepLimit ||
                  result.end == player::PlayEnd::TimeLimit;
    return failed ? ExitFailure : ExitSuccess;
}

} // namespace velmora::cli
