/*
 * Turns the arguments of a subcommand into values by way of the option table in its Syntax.
 * parseCommandLine runs readArguments, which looks each argument up with findOption and lets the
 * option's take callback store the value in the caller's own variables. Those variables are held
 * by reference, so they must outlive the Syntax. Help is answered before the check for
 * completeness, so "--help" works without a scenario. Values stored before a usage error stay
 * stored, so a caller must stop when it gets an exit code.
 */
#include "cli/command_line.h"

#include <charconv>

#include "cli/messages.h"

namespace velmora::cli {

namespace {

// The result points into syntax.options and is valid only as long as that vector is unchanged. The
// test for an empty short name matters: without it an empty argument would match the first option
// that has none.
const Option* findOption(const Syntax& syntax, std::string_view arg)
{
    for (const auto& option : syntax.options)
        if (arg == option.name || (!option.shortName.empty() && arg == option.shortName))
            return &option;
    return nullptr;
}

// Reads every argument; false after a usage error.
bool readArguments(Arguments args, const Syntax& syntax, std::string& scenario, bool& help, std::ostream& err)
{
    bool onlyNames = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto arg = args[i];
        const Option* option = onlyNames ? nullptr : findOption(syntax, arg);
        // Checked before the ++i below, which would otherwise read past the last argument.
        if (option && option->takesValue && i + 1 >= args.size()) {
            reportUsageError(err, syntax.missingValue(arg));
            return false;
        }
        if (option) {
            // The value is consumed without being looked at: in "-o --map" the name is "--map" and
            // no flag is set.
            const std::string_view value = option->takesValue ? args[++i] : std::string_view{};
            if (!option->take(arg, value, err))
                return false;
        } else if (!onlyNames && (arg == "-h" || arg == "--help")) {
            // Reading goes on, so "--help --bad" still ends as a usage error.
            help = true;
        } else if (!onlyNames && arg == "--") {
            onlyNames = true;
        } else if (!onlyNames && arg.starts_with("-") && arg != "-") {
            // A lone "-" does not come here; it is taken as the scenario's name.
            reportUsageError(err, std::string(syntax.command) + " の不明なオプション「" + shownArgument(arg) + "」です。");
            return false;
        } else if (scenario.empty()) {
            scenario = arg;
        } else {
            reportUsageError(err, "シナリオは一つだけ指定してください (「" + shownArgument(arg) + "」が余分です)。");
            return false;
        }
    }
    return true;
}

} // namespace

Option flag(std::string_view name, bool& target)
{
    return {name, {}, false, [&target](std::string_view, std::string_view, std::ostream&) {
                target = true;
                return true;
            }};
}

// store runs only for a number that passed readNumber. On failure the error is already reported,
// and false ends the parse.
Option numberOption(std::string_view name, std::function<void(long long)> store, long long min)
{
    return {name, {}, true, [store = std::move(store), min](std::string_view option, std::string_view value, std::ostream& err) {
                const auto n = readNumber(option, value, min, err);
                if (n)
                    store(*n);
                return n.has_value();
            }};
}

std::string valueMissing(std::string_view option)
{
    return "「" + std::string(option) + "」の後に値がありません。";
}

bool requireScenario(const std::string& scenario, std::ostream& err)
{
    if (!scenario.empty())
        return true;
    reportUsageError(err, "シナリオのファイルを指定してください。");
    return false;
}

std::optional<int> parseCommandLine(Arguments args, const Syntax& syntax, std::string& scenario, Streams io)
{
    bool help = false;
    if (!readArguments(args, syntax, scenario, help, io.err))
        return ExitUsage;
    if (help) {
        syntax.printHelp(io.out);
        return ExitSuccess;
    }
    if (!syntax.complete(scenario, io.err))
        return ExitUsage;
    return std::nullopt;
}

std::optional<long long> readNumber(std::string_view option, std::string_view text, long long min, std::ostream& err)
{
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // All of the text must be used up, so "12x" fails, as do an empty text, "+5", a leading space
    // and a number too big for long long. "-3" parses but falls below a min of 1.
    if (ec != std::errc() || end != text.data() + text.size() || value < min) {
        reportUsageError(err, "「" + std::string(option) + "」には " + std::to_string(min) + " 以上の整数を指定してください (「" +
                                  shownArgument(text) + "」)。");
        return std::nullopt;
    }
    return value;
}

} // namespace velmora::cli
