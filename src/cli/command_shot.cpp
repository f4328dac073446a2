// velmora-cli shot SCENARIO.ssf --page P [--line L] -o SCREEN.png: the game
// screen at a page and line, as the editor's preview shows it, saved as PNG.
#include <algorithm>
#include <memory>
#include <string>

#include "cli/command_line.h"
#include "cli/game_loading.h"
#include "cli/messages.h"
#include "core/files/atomic_file.h"
#include "core/text/text.h"
#include "player/line_screen.h"
#include "player/line_screen_text.h"
#include "player/picture_codec.h"
#include "player/player_text.h"

namespace velmora::cli {

namespace {

// Renders the screen at one page and line and saves it as PNG. Loading gives the program, its
// lines and the page texts, from which the line counts are taken. The result of the screen search
// is checked in two stages: whether there is a screen at all, then whether the game stopped on an
// error. The image is written only when both pass, after the notices have gone to the error
// stream.
struct ShotArgs {
    std::string scenario;
    std::string output;
    // 0 means not given, as --page takes 1 or more.
    int page = 0;
    int line = 0;   // 0: the page's first key wait
};

void printShotHelp(std::ostream& out)
{
    out << "使い方: " << ProgramName << " shot シナリオ.ssf --page P [--line L] -o 画面.png\n\n"
        << "ページ P の L 行目を実行する直前のゲーム画面 (640×480) を PNG に書き出します。\n"
        << "ページへはこのページからテストプレイと同じく最短のキーで進み (道が無ければ変数をすべて 0 にして\n"
        << "ページから始めます)、ページの中のキー待ちはスペースで、時間待ちはすぐに進めます。\n"
        << "絵はシナリオのフォルダーから読みます (BMP、PNG、JPEG、MAG)。文字は描きません。\n"
        << "  --page P              ページ\n"
        << "  --line L              行 (省略するとページの最初のキー待ちの画面)\n"
        << "  -o, --output ファイル  書き出す PNG ファイル\n"
        << "  -h, --help            この説明を表示します\n\n"
        << "終了コード: 0 書き出した、1 読み込みの失敗・ページや行が無い・実行時エラー・書き出しの失敗、\n"
        << "2 コマンド行の誤り\n";
}

bool argumentsComplete(const ShotArgs& a, std::ostream& err)
{
    if (a.scenario.empty() || a.output.empty() || a.page == 0) {
        reportUsageError(err, "シナリオ、--page のページ、-o の出力ファイルを指定してください。");
        return false;
    }
    return true;
}

Syntax shotSyntax(ShotArgs& a)
{
    // Caps at 1000000 so that the cast to int cannot overflow. The handlers copy upTo because they
    // run after this function has returned.
    auto upTo = [](long long n) { return static_cast<int>(std::min<long long>(n, 1'000'000)); };
    return {
        .command = "shot",
        .options = {numberOption("--page", [&a, upTo](long long n) { a.page = upTo(n); }),
                    numberOption("--line", [&a, upTo](long long n) { a.line = upTo(n); }),
                    {"--output", "-o", true,
                     [&a](std::string_view, std::string_view value, std::ostream&) {
                         a.output = value;
                         return true;
                     }}},
        .printHelp = printShotHelp,
        .complete = [&a](const std::string&, std::ostream& err) { return argumentsComplete(a, err); },
    };
}

// Ties a message to its place in the scenario. A caller with no place to name passes 0 for both
// numbers.
Diagnostic at(int page, int line, std::u16string message)
{
    Diagnostic d;
    d.page = page;
    d.line = line;
    d.message = std::move(message);
    return d;
}

bool writePng(const std::string& output, const player::Canvas& screen, std::ostream& err)
{
    std::string bytes = player::encodePng(screen);
    AtomicFile file{std::filesystem::path(output)};
    // The tests run left to right and stop at the first failure, so with an empty encoding the
    // file is not opened, and commit is reached only after a successful write.
    if (bytes.empty() || !file.open() || !file.write(bytes) || !file.commit()) {
        // If encoding gave nothing, no file operation has run that could set an error, and the
        // fallback text covers that case.
        reportFileError(err, output, "書き出せませんでした: " + (file.error().empty() ? "PNG を作れません" : file.error()));
        return false;
    }
    return true;
}

} // namespace

int runShot(Arguments args, Streams io)
{
    ShotArgs a;
    if (const auto done = parseCommandLine(args, shotSyntax(a), a.scenario, io))
        return *done;
    auto game = loadGame(a.scenario, io.err);
    if (!game)
        return ExitFailure;
    player::ScreenOptions options;
    options.gameFolder = game->folder;
    // The page texts are needed here, so the game is loaded without asking for them to be dropped.
    options.lineCounts = player::pageLineCounts(game->pageTexts);
    player::LineScreens screens(game->program, game->lines, options);
    player::LineScreen shot = screens.at(a.page, a.line);
    if (!shot.ok) {
        reportDiagnostic(io.err, a.scenario, at(0, 0, shot.message));
        return ExitFailure;
    }
    // A result can be ok and still have ended in an error of the game itself. That error brings
    // its own page and line, and a subject, when there is one, is quoted in front of the message.
    // No PNG is written then.
    if (shot.stop == player::ScreenStop::Error) {
        std::u16string subject = shot.error.subject.empty() ? u"" : u"「" + player::showBytes(shot.error.subject) + u"」: ";
        reportDiagnostic(io.err, a.scenario, at(shot.error.page, shot.error.pageLine, subject + shot.error.message));
        return ExitFailure;
    }
    // Notices leave the exit code alone.
    for (const std::u16string& notice : player::screenNotices(shot))
        io.err << ProgramName << ": " << a.scenario << ": 注意: " << toUtf8(notice) << '\n';
    return writePng(a.output, shot.screen, io.err) ? ExitSuccess : ExitFailure;
}

} // namespace velmora::cli
