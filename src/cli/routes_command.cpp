// velmora-cli routes: walks every route of the game headless and reports what
// it found; with --to, the shortest key sequence to one page.
#include "cli/routes_command.h"

#include <iostream>

#include "cli/messages.h"
#include "cli/play_command.h"
#include "player/route_report_text.h"

namespace velmora::cli {

namespace {

struct RoutesArgs {
    std::string scenario;
    bool json = false;
    // 0 means no target page, which selects the full report. The option's minimum of 1 keeps a
    // given --to from looking like that.
    int to = 0;
    // Keeps the defaults of RouteBudget in the fields for which no option is given.
    player::RouteBudget budget;
    bool help = false;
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

// Reads options and the scenario's name in any order. A repeated option overwrites the earlier
// value, and the first usage error is reported and ends the parsing.
bool parseRoutesArgs(Arguments args, RoutesArgs& a, std::ostream& err)
{
    bool onlyNames = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // After "--" these words are plain names, so they neither need a value nor reach the
        // number branch below.
        bool takesValue = !onlyNames && (arg == "--to" || arg == "--max-states" || arg == "--max-steps");
        // Makes sure that the args[++i] in the number branch stays within the arguments.
        if (takesValue && i + 1 >= args.size()) {
            reportUsageError(err, "「" + std::string(arg) + "」の後に値がありません。");
            return false;
        }
        if (!onlyNames && (arg == "-h" || arg == "--help")) {
            a.help = true;
        } else if (!onlyNames && arg == "--json") {
            // Changes the form of the output alone; the route search and the exit code do not
            // depend on it.
            a.json = true;
        } else if (takesValue) {
            // One branch serves the three numeric options, with the same minimum of 1. Because n
            // is positive, the cast to size_t for --max-states cannot turn a negative number into
            // a huge budget. For --to, the value is clamped before it is narrowed, so 40000
            // becomes 32767.
            auto n = numberOption(arg, args[++i], 1, err);
            if (!n)
                return false;
            if (arg == "--to")
                a.to = static_cast<int>(std::min<long long>(*n, 32767));
            else if (arg == "--max-states")
                a.budget.states = static_cast<std::size_t>(*n);
            else
                a.budget.totalSteps = *n;
        } else if (!onlyNames && arg == "--") {
            onlyNames = true;
        } else if (!onlyNames && arg.starts_with("-") && arg != "-") {
            // A lone "-" does not come here; it is taken as the scenario's name.
            reportUsageError(err, "routes の不明なオプション「" + std::string(arg) + "」です。");
            return false;
        } else if (a.scenario.empty()) {
            a.scenario = arg;
        } else {
            reportUsageError(err, "シナリオは一つだけ指定してください (「" + std::string(arg) + "」が余分です)。");
            return false;
        }
    }
    // Lets "routes --help" pass without a scenario, as runRoutes answers help before loading.
    if (!a.help && a.scenario.empty()) {
        reportUsageError(err, "シナリオのファイルを指定してください。");
        return false;
    }
    return true;
}

} // namespace

int runRoutes(Arguments args, Streams io)
{
    RoutesArgs a;
    if (!parseRoutesArgs(args, a, io.err))
        return ExitUsage;
    if (a.help) {
        printRoutesHelp(io.out);
        return ExitSuccess;
    }
    // A failed load gives the same exit code as errors found in the routes; the message on err
    // tells the two apart.
    auto game = loadGame(a.scenario, io.err);
    if (!game)
        return ExitFailure;
    // Route testing reads the game folder but never writes into it: saves stay in memory.
    a.budget.gameFolder = game->folder;
    // A target page replaces the full exploration by a search for that one page. The budget, with
    // its limits and folder, is complete by now and serves either way.
    if (a.to > 0) {
        player::Arrival arrival = player::findRoute(game->program, a.to, a.budget);
        (a.json ? player::printArrivalJson : player::printArrival)(io.out, a.to, arrival);
        // Here the exit code says just whether the page was reached within the budget. Runtime
        // errors on other routes do not count, unlike in the full report.
        return arrival.found ? ExitSuccess : ExitFailure;
    }
    // The line table is passed in this mode alone; findRoute does without it.
    player::RouteReport report = player::exploreRoutes(game->program, &game->lines, a.budget);
    (a.json ? player::printRouteReportJson : player::printRouteReport)(io.out, report);
    // Decided after printing, so a report with errors is still written in full.
    return report.hasErrors() ? ExitFailure : ExitSuccess;
}

int runRoutesCommand(const std::vector<std::string>& args)
{
    // Views into the caller's strings, valid for as long as args is.
    std::vector<std::string_view> views(args.begin(), args.end());
    return runRoutes(Arguments(views), Streams{std::cout, std::cerr});
}

} // namespace velmora::cli
