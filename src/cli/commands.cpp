/*
 * Holds the fixed list of subcommands and two ways to read it: the whole list, which main's help
 * prints in table order, and a lookup by name, which main uses to pick the function it runs. Both
 * hand out views into the same constant table, so nothing is copied and no caller frees anything.
 */
#include "cli/commands.h"

#include <array>

namespace velmora::cli {

// One line per subcommand; its run function lives in command_<name>.cpp.
int runBuild(Arguments args, Streams io);
int runCheck(Arguments args, Streams io);
int runExport(Arguments args, Streams io);
int runMap(Arguments args, Streams io);
int runPlay(Arguments args, Streams io);
int runRoutes(Arguments args, Streams io);
int runShot(Arguments args, Streams io);
int runStrings(Arguments args, Streams io);
int runTest(Arguments args, Streams io);

namespace {

constexpr std::array Table = {
    Command{"build", "シナリオ (.ssf) から HSP スクリプト (.as) を作ります", runBuild},
    Command{"check", "シナリオ (.ssf) の誤りや気になる行を調べます", runCheck},
    Command{"export", "ゲームをブラウザーで遊べるフォルダー (index.html) に書き出します", runExport},
    Command{"map", "ページの流れを図 (SVG、PNG、DOT) に書き出します", runMap},
    Command{"play", "ゲームを画面なしで、決めたキーで動かし、表示を順に書き出します", runPlay},
    Command{"routes", "ゲームの全部の道筋を調べ、届かないページやエラーを報告します", runRoutes},
    Command{"shot", "ページと行のゲーム画面を PNG に書き出します", runShot},
    Command{"strings", "プレイヤーが読む文字列を翻訳用の PO ファイルに書き出し、更新します", runStrings},
    Command{"test", "記録した道を遊び直し、表示が変わった道を差分で示します", runTest},
};

} // namespace

std::span<const Command> commands()
{
    return Table;
}

// Compares the whole name, case included, so "Build" or "bui" finds nothing and gives nullptr,
// which the caller must test before using run.
const Command* findCommand(std::string_view name)
{
    for (const auto& command : Table)
        if (command.name == name)
            return &command;
    return nullptr;
}

} // namespace velmora::cli
