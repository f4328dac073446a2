#pragma once
// The command line of a subcommand: "-h"/"--help", the subcommand's own
// options, "--" (everything after it is a name), and one scenario file.
// Each usage error is reported as one line and ends the parse.
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"

namespace velmora::cli {

// One option. One that takes a value takes the next argument, whatever it is.
// take gets the option as written and its value ("" for a flag); it returns
// false after reporting a usage error.
struct Option {
    std::string_view name;        // "--output"
    std::string_view shortName;   // "-o", or empty
    bool takesValue = false;
    std::function<bool(std::string_view option, std::string_view value, std::ostream& err)> take;
};

// A flag that sets target.
Option flag(std::string_view name, bool& target);
// An option whose value is a whole number of at least min, handed to store.
Option numberOption(std::string_view name, std::function<void(long long)> store, long long min = 1);

// "「--start」の後に値がありません。"
std::string valueMissing(std::string_view option);
// Reports "シナリオのファイルを指定してください。" when scenario is empty.
bool requireScenario(const std::string& scenario, std::ostream& err);

struct Syntax {
    std::string_view command;   // named in "build の不明なオプション…"
    std::vector<Option> options;
    void (*printHelp)(std::ostream& out) = nullptr;
    std::string (*missingValue)(std::string_view option) = valueMissing;
    // What the command needs once every argument is read; not asked when
    // the help is.
    std::function<bool(const std::string& scenario, std::ostream& err)> complete = requireScenario;
};

// Reads args into scenario and the options' targets. Returns the exit code
// when the command is done already (a usage error was reported, or the help
// printed on io.out), nothing when it is to run.
std::optional<int> parseCommandLine(Arguments args, const Syntax& syntax, std::string& scenario, Streams io);

// Reads a whole decimal number of at least min; reports a usage error and
// returns nothing otherwise.
std::optional<long long> readNumber(std::string_view option, std::string_view text, long long min, std::ostream& err);

} // namespace velmora::cli
