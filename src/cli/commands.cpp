#include "cli/commands.h"

#include <array>

#include "cli/check_command.h"

namespace velmora::cli {

// One line per subcommand; its run function lives in command_<name>.cpp.
int runBuild(Arguments args, Streams io);

namespace {

constexpr std::array Table = {
    Command{"build", "シナリオ (.ssf) から HSP スクリプト (.as) を作ります", runBuild},
    Command{"check", "シナリオ (.ssf) の誤りや気になる行を調べます", runCheck},
};

} // namespace

std::span<const Command> commands()
{
    return Table;
}

const Command* findCommand(std::string_view name)
{
    for (const auto& command : Table)
        if (command.name == name)
            return &command;
    return nullptr;
}

} // namespace velmora::cli
