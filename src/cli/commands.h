#pragma once
// The subcommands of velmora-cli. Each is one file with its run function and
// one row of the table in commands.cpp; main.cpp only picks the row.
#include <ostream>
#include <span>
#include <string_view>

namespace velmora::cli {

// Exit codes shared by every subcommand.
enum ExitCode : int {
    ExitSuccess = 0,
    ExitFailure = 1,   // reading, generating or writing failed
    ExitUsage = 2,     // the command line was wrong
};

struct Streams {
    std::ostream& out;
    std::ostream& err;
};

// Arguments after the subcommand's name.
using Arguments = std::span<const std::string_view>;

struct Command {
    std::string_view name;
    std::string_view summary;   // one line, Japanese
    int (*run)(Arguments args, Streams io);
};

std::span<const Command> commands();
const Command* findCommand(std::string_view name);

} // namespace velmora::cli
