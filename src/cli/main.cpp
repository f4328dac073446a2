// velmora-cli: the headless tools over scenario files. The first argument
// names a subcommand (see commands.cpp); the program's own options are --help
// and --version.
#include <iostream>
#include <new>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/program_start.h"

namespace {

using namespace velmora::cli;

void printHelp(std::ostream& out)
{
    out << "使い方: " << ProgramName << " <コマンド> [引数...]\n"
        << "        " << ProgramName << " --help | --version\n\n"
        << "コマンド:\n";
    for (const auto& command : commands())
        out << "  " << command.name << std::string(command.name.size() < 10 ? 10 - command.name.size() : 1, ' ')
            << command.summary << '\n';
    out << "\n各コマンドの使い方は「" << ProgramName << " <コマンド> --help」で表示します。\n"
        << "終了コード: 0 成功、1 読み込み・生成・書き込みの失敗、2 コマンド行の誤り\n";
}

} // namespace

int main(int argc, char** argv)
{
    const ProgramStart start(argc, argv);
    const std::vector<std::string_view> args(start.arguments().begin(), start.arguments().end());
    const Streams io{std::cout, std::cerr};
    if (args.empty()) {
        reportUsageError(std::cerr, "コマンドがありません。");
        return ExitUsage;
    }
    const auto first = args.front();
    if (first == "--help" || first == "-h") {
        printHelp(std::cout);
        return ExitSuccess;
    }
    if (first == "--version") {
        std::cout << ProgramName << " " << VELMORA_VERSION << '\n';
        return ExitSuccess;
    }
    if (first.starts_with("-")) {
        reportUsageError(std::cerr, "不明なオプション「" + shownArgument(first) + "」です。");
        return ExitUsage;
    }
    const auto* command = findCommand(first);
    if (!command) {
        reportUsageError(std::cerr, "不明なコマンド「" + shownArgument(first) + "」です。");
        return ExitUsage;
    }
    // An allocation that fails inside a command (an input far beyond what the
    // readers cap, a game that grows without end) ends that command, not the
    // program with an abort.
    try {
        return command->run(Arguments(args).subspan(1), io);
    } catch (const std::bad_alloc&) {
        reportOutOfMemory(std::cerr);
        return ExitFailure;
    }
}
