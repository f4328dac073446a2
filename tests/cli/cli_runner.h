#pragma once
// Runs the built velmora-cli in a scratch folder and collects what it did.
#include <unistd.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velmora::testing {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string shellQuote(const std::string& arg)
{
    std::string quoted = "'";
    for (const char c : arg)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs velmora-cli with args, in dir as working folder.
inline CliRun runCli(const std::filesystem::path& dir, const std::vector<std::string>& args)
{
    std::string command = "cd " + shellQuote(dir.string()) + " && " + shellQuote(VELMORA_CLI);
    for (const auto& arg : args)
        command += " " + shellQuote(arg);
    // Named per process: several test programs may share the working folder.
    const std::string tag = std::to_string(getpid());
    const auto outPath = dir / (".cli-out-" + tag);
    const auto errPath = dir / (".cli-err-" + tag);
    command += " >" + shellQuote(outPath.string()) + " 2>" + shellQuote(errPath.string());
    CliRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readBytes(outPath);
    run.err = readBytes(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return run;
}

inline int lineCount(const std::string& text)
{
    int lines = 0;
    for (const char c : text)
        lines += c == '\n';
    return lines;
}

} // namespace velmora::testing
