// velmora-cli test: records journeys (keys and what the player saw) beside
// the scenario and replays them all, printing a diff for each that changed.
#include <algorithm>
#include <string>

#include "cli/command_line.h"
#include "cli/game_loading.h"
#include "cli/inert_text.h"
#include "cli/messages.h"
#include "core/text/path_utf8.h"
#include "core/text/text.h"
#include "player/journey_play.h"

namespace velmora::cli {

namespace {

// Records journeys, each a start page, keys and the transcript they gave, and replays them to find
// changes. One file holds a scenario's journeys, and both modes load the game and that file first.
// Recording plays one journey, puts it into the list and writes the whole list back; replaying
// compares the stored journeys and prints the differences. A non-empty record name picks
// recording.
struct TestArgs {
    std::string scenario;
    std::string record;    // the journey's name; empty to replay
    std::string keys;
    // Set even for --keys "", which the empty string alone could not tell from an absent option.
    bool keysGiven = false;
    int start = 1;
    long long maxSteps = 50'000'000;
    // Covers the whole replay, while maxSteps applies to each journey; 0 means no limit.
    long long maxSeconds = 600;
};

void printTestHelp(std::ostream& out)
{
    out << "使い方: " << ProgramName << " test シナリオ.ssf [--max-steps N] [--max-seconds N]\n"
        << "       " << ProgramName << " test シナリオ.ssf --record 名前 --keys \"SPACE 2 SPACE …\" [--start ページ]\n\n"
        << "記録した道 (シナリオと同じ名前の .journeys ファイル) をすべて遊び直し、表示が記録と\n"
        << "違う道ごとに、その違いを unified diff で書きます。--record では、キーを押して遊んだ道を\n"
        << "その名前で記録します (同じ名前の道は置き換えます)。\n"
        << "  --record 名前    この名前で道を記録します\n"
        << "  --keys \"…\"       記録するときに押すキー (play と同じ: SPACE、1〜9、ESC、F1〜F9、YES、NO)\n"
        << "  --start ページ   記録する道をこのページから始めます (既定 1)\n"
        << "  --max-steps N    一つの道で実行する文の上限 (既定 50000000)\n"
        << "  --max-seconds N  すべての道を遊び直す時間の上限 (秒、既定 600。0 で上限なし)\n"
        << "  -h, --help       この説明を表示します\n\n"
        << "終了コード: 0 すべての道が記録と同じ (または記録した)、1 違う道か遊び直せない道があった、\n"
        << "時間の上限で調べ残しがあった、または読み書きの失敗、2 コマンド行の誤り\n";
}

Syntax testSyntax(TestArgs& a)
{
    // Makes a handler that copies the value into target and, if asked, marks it as given. The
    // handler outlives this call but refers to a field of a, not to a local, so a must live until
    // the parse is over.
    auto text = [](std::string& target, bool* given = nullptr) {
        return [&target, given](std::string_view, std::string_view value, std::ostream&) {
            target = std::string(value);
            if (given)
                *given = true;
            return true;
        };
    };
    Syntax s{
        .command = "test",
        .options = {{"--record", {}, true, text(a.record)},
                    {"--keys", {}, true, text(a.keys, &a.keysGiven)},
                    numberOption("--start", [&a](long long n) { a.start = static_cast<int>(std::min<long long>(n, 32767)); }),
                    numberOption("--max-steps", [&a](long long n) { a.maxSteps = n; }),
                    numberOption("--max-seconds", [&a](long long n) { a.maxSeconds = std::min<long long>(n, 1'000'000'000); }, 0)},
        .printHelp = printTestHelp,
    };
    // Setting complete replaces the default check, so requireScenario has to be called here.
    s.complete = [&a](const std::string& scenario, std::ostream& err) {
        if (!requireScenario(scenario, err))
            return false;
        if (a.keysGiven && a.record.empty()) {
            reportUsageError(err, "「--keys」は「--record」と一緒に使ってください。");
            return false;
        }
        if (!a.record.empty() && a.record.find_first_of("\r\n") != std::string::npos) {
            reportUsageError(err, "道の名前に改行は使えません。");
            return false;
        }
        // Unknown words are caught before the game is loaded. --record without --keys skips this
        // test and records a journey with no keys.
        if (a.keysGiven && !player::parseKeyWords(fromUtf8(a.keys))) {
            reportUsageError(err, "キー「" + a.keys + "」には使えない語があります (SPACE、1〜9、ESC、F1〜F9、YES、NO)。");
            return false;
        }
        return true;
    };
    return s;
}

// Plays the journey once and stores what was shown as the transcript to expect. journeys is this
// function's own list to change, and it must hold the other journeys too, since the file is
// written from it.
int record(const TestArgs& a, const LoadedGame& game, const std::filesystem::path& file, std::vector<Journey> journeys,
           Streams io)
{
    Journey j{fromUtf8(a.record), a.start, fromUtf8(a.keys), {}};
    // The step limit applies here; maxSeconds is not passed on.
    j.transcript = player::playJourney(game.program, game.lines.get(), j, game.folder, a.maxSteps).transcript;
    // A journey of the same name is replaced where it stands, which keeps the order of the list; a
    // new name goes to the end.
    auto same = std::find_if(journeys.begin(), journeys.end(), [&](const Journey& k) { return k.name == j.name; });
    if (same != journeys.end())
        *same = j;
    else
        journeys.push_back(j);
    std::string reason;
    if (!writeJourneyFile(file, journeys, &reason)) {
        reportFileError(io.err, utf8FromPath(file), "道の記録を書けません: " + reason);
        return ExitFailure;
    }
    printInertLine(io.out, "道「" + a.record + "」を記録しました (" + std::to_string(j.transcript.size()) + " 行)");
    return ExitSuccess;
}

int replay(const TestArgs& a, const LoadedGame& game, const std::vector<Journey>& journeys, Streams io)
{
    // The time limit is scaled by 1000, so the default 600 is passed as 600000.
    auto check = player::checkJourneys(game.program, game.lines.get(), journeys, game.folder, a.maxSteps,
                                       a.maxSeconds * 1000);
    for (const auto& line : check.report)
        printInertLine(io.out, toUtf8(line));
    // Running out of time is not a difference, but the journeys left over are unverified, so the
    // exit code below fails on either count.
    if (check.unchecked > 0)
        reportFileError(io.err, a.scenario, "上限の " + std::to_string(a.maxSeconds) + " 秒に達しました。調べ残しがあります。");
    return check.differing == 0 && check.unchecked == 0 ? ExitSuccess : ExitFailure;
}

} // namespace

int runTest(Arguments args, Streams io)
{
    TestArgs a;
    if (const auto done = parseCommandLine(args, testSyntax(a), a.scenario, io))
        return *done;
    auto game = loadGame(a.scenario, io.err);
    if (!game)
        return ExitFailure;
    const std::filesystem::path file = journeyPathFor(pathFromUtf8(a.scenario));
    Diagnostic error;
    // No list ends the run in both modes, so recording does not write over a file that could not
    // be read.
    auto journeys = readJourneyFile(file, &error);
    if (!journeys) {
        reportDiagnostic(io.err, utf8FromPath(file), error);
        return ExitFailure;
    }
    // The list can be moved away because this branch returns at once.
    if (!a.record.empty())
        return record(a, *game, file, std::move(*journeys), io);
    return replay(a, *game, *journeys, io);
}

} // namespace velmora::cli
