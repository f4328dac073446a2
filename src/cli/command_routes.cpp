// velmora-cli routes: walks every route of the game headless and reports what
// it found; with --to, the shortest key sequence to one page.
#include <algorithm>
#include <sstream>
#include <string>

#include "cli/command_line.h"
#include "cli/game_loading.h"
#include "cli/inert_text.h"
#include "cli/messages.h"
#include "player/route_report_text.h"

namespace velmora::cli {

namespace {

// Explores a game headless and reports on its routes or, with a target page, looks for a way to
// that page alone. Both modes share one budget struct, which the options fill and which also
// carries the game folder to the search. Each mode can write JSON or plain text; plain text is
// gathered in a string first so that it can pass through the inert filter before it is printed.
// The exit code follows what was found, not the output format.
struct RoutesArgs {
    std::string scenario;
    bool json = false;
    player::RouteReportParts parts;
    // 0 means no target; --to accepts 1 or more, so the two cannot be confused.
    int to = 0;
    player::RouteBudget budget;
};

void printRoutesHelp(std::ostream& out)
{
    out << "使い方: " << ProgramName
        << " routes シナリオ.ssf [--json] [--values] [--coverage] [--reading [--speed 字数]] [--to ページ]\n"
        << "       [--max-states N] [--max-steps N] [--max-seconds N] [--max-memory MB]\n\n"
        << "ゲームを画面なしで全部の道筋について動かします。キー待ちではスペース、選択肢では 1 から\n"
        << "Number までの各キーを押し、一度見た状態は繰り返しません。押したキーの少ない状態から順に\n"
        << "調べます。到達したページとしなかったページ、終わり方、抜け出せない停止、分岐のない選択肢の\n"
        << "キー、実行時エラー、キーを待たないループを、そこへ至るキーと共に報告します。\n"
        << "  --json            結果を JSON で書きます\n"
        << "  --values          ページごとの到着時の変数の最小・最大と、いつも同じ側になる条件も書きます\n"
        << "  --coverage        どの道でも表示されない文章の行と、ページごとの表示の割合も書きます\n"
        << "  --reading         終わり方ごとに、そこまでに表示される文章の最短・最長の字数と読む時間、\n"
        << "                    ページごとと物語全体の字数、通しプレイで表示される割合も書きます\n"
        << "                    (--json では常に書きます)\n"
        << "  --speed 字数      読む速さ、1 分あたりの字数 (既定 500)\n"
        << "  --to ページ       そのページへ至る最短のキーと、到着時の変数を表示します\n"
        << "  --max-states N    調べるキー待ちの状態の上限 (既定 100000)\n"
        << "  --max-steps N     キー待ちから次のキー待ちまでに実行する文の上限 (既定 10000000)\n"
        << "  --max-seconds N   調べる時間の上限、秒 (既定 120)\n"
        << "  --max-memory MB   調べるのに使うメモリの上限、MB (既定 1024)\n"
        << "  -h, --help        この説明を表示します\n\n"
        << "終了コード: 0 エラーなし、1 エラーか抜け出せない停止が見つかった (--to では道が見つからない)\n"
        << "か読み込みの失敗、2 コマンド行の誤り\n";
}

Syntax routesSyntax(RoutesArgs& a)
{
    // Values bound for an int are capped before the cast: --to 40000 becomes 32767, and --speed
    // stops at 1000000.
    return {
        .command = "routes",
        .options = {flag("--json", a.json), flag("--values", a.parts.values), flag("--coverage", a.parts.coverage),
                    flag("--reading", a.parts.reading),
                    numberOption("--speed",
                                 [&a](long long n) { a.parts.speed = static_cast<int>(std::min<long long>(n, 1'000'000)); }),
                    numberOption("--to", [&a](long long n) { a.to = static_cast<int>(std::min<long long>(n, 32767)); }),
                    numberOption("--max-states", [&a](long long n) { a.budget.states = static_cast<std::size_t>(n); }),
                    numberOption("--max-steps", [&a](long long n) { a.budget.stepsPerSegment = n; }),
                    numberOption("--max-seconds", [&a](long long n) { a.budget.seconds = static_cast<double>(n); }),
                    numberOption("--max-memory",
                                 [&a](long long n) {
                                     // Megabytes become bytes by a shift of 20: 1024 gives
                                     // 1073741824. The cap of 2 to the power 24 comes first, so
                                     // the largest result is 2 to the power 44, which fits a
                                     // 64-bit size.
                                     a.budget.memoryBytes =
                                         static_cast<std::size_t>(std::min<long long>(n, 1LL << 24)) << 20;
                                 })},
        .printHelp = printRoutesHelp,
    };
}

} // namespace

int runRoutes(Arguments args, Streams io)
{
    RoutesArgs a;
    if (const auto done = parseCommandLine(args, routesSyntax(a), a.scenario, io))
        return *done;
    auto game = loadGame(a.scenario, io.err);
    if (!game)
        return ExitFailure;
    // Route testing reads the game folder but never writes into it: saves stay in memory.
    a.budget.gameFolder = game->folder;
    // This mode returns by itself, so the report parts (--values, --coverage, --reading, --speed)
    // play no role in it. Both searches need the game folder set just above.
    if (a.to > 0) {
        player::Arrival arrival = player::findRoute(game->program, a.to, a.budget);
        if (a.json) {
            player::printArrivalJson(io.out, a.to, arrival);
        } else {
            std::ostringstream text;
            player::printArrival(text, a.to, arrival);
            io.out << inertText(text.str());
        }
        return arrival.found ? ExitSuccess : ExitFailure;
    }
    // JSON output includes the reading figures whether asked for or not. This has to come before
    // the flag is copied into the budget, or the search would not be told to gather them.
    if (a.json)
        a.parts.reading = true;
    a.budget.reading = a.parts.reading;
    player::RouteReport report = player::exploreRoutes(game->program, game->lines.get(), a.budget, &game->pageTexts);
    if (a.json) {
        // JSON writes its own escapes for control characters.
        player::printRouteReportJson(io.out, report, a.parts);
    } else {
        std::ostringstream text;
        player::printRouteReport(text, report, a.parts);
        io.out << inertText(text.str());
    }
    // Hitting a limit is told on the error stream but does not change the exit code, so a search
    // cut short without finding errors still returns success.
    if (report.stoppedBy != player::RouteStop::None)
        reportFileError(io.err, a.scenario, player::routeStopText(report, a.budget) + "。調べ残しがあります。");
    return report.hasErrors() ? ExitFailure : ExitSuccess;
}

} // namespace velmora::cli
