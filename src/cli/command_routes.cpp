// velmora-cli routes: walks every route of the game headless and reports what
// it found; with --to, the shortest key sequence to one page.
#include <algorithm>
#include <string>

#include "cli/command_line.h"
#include "cli/game_loading.h"
#include "cli/messages.h"
#include "player/route_report_text.h"

namespace velmora::cli {

namespace {

struct RoutesArgs {
    std::string scenario;
    bool json = false;
    int to = 0;
    player::RouteBudget budget;
};

void printRoutesHelp(std::ostream& out)
{
    out << "使い方: " << ProgramName << " routes シナリオ.ssf [--json] [--to ページ] [--max-states N] [--max-steps N]\n\n"
        << "ゲームを画面なしで全部の道筋について動かします。キー待ちではスペース、選択肢では 1 から\n"
        << "Number までの各キーを押し、一度見た状態は繰り返しません。到達したページとしなかったページ、\n"
        << "終わり方、分岐のない選択肢のキー、実行時エラー、キーを待たないループを、そこへ至るキーと共に\n"
        << "報告します。\n"
        << "  --json          結果を JSON で書きます\n"
        << "  --to ページ     そのページへ至る最短のキーと、到着時の変数を表示します\n"
        << "  --max-states N  調べるキー待ちの状態の上限 (既定 100000)\n"
        << "  --max-steps N   実行する文の合計の上限 (既定 500000000)\n"
        << "  -h, --help      この説明を表示します\n\n"
        << "終了コード: 0 エラーなし、1 エラーが見つかった (--to では道が見つからない) か読み込みの失敗、\n"
        << "2 コマンド行の誤り\n";
}

Syntax routesSyntax(RoutesArgs& a)
{
    return {
        .command = "routes",
        .options = {flag("--json", a.json),
                    numberOption("--to", [&a](long long n) { a.to = static_cast<int>(std::min<long long>(n, 32767)); }),
                    numberOption("--max-states", [&a](long long n) { a.budget.states = static_cast<std::size_t>(n); }),
                    numberOption("--max-steps", [&a](long long n) { a.budget.totalSteps = n; })},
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
    if (a.to > 0) {
        player::Arrival arrival = player::findRoute(game->program, a.to, a.budget);
        (a.json ? player::printArrivalJson : player::printArrival)(io.out, a.to, arrival);
        return arrival.found ? ExitSuccess : ExitFailure;
    }
    player::RouteReport report = player::exploreRoutes(game->program, game->lines.get(), a.budget);
    (a.json ? player::printRouteReportJson : player::printRouteReport)(io.out, report);
    return report.hasErrors() ? ExitFailure : ExitSuccess;
}

} // namespace velmora::cli
