#pragma once
// Runs a program of the build as its own process and measures it: wall-clock
// time and peak resident memory (the kernel's ru_maxrss of the child), so a
// benchmark can compare whole commands measured in the same run.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmora::bench {

struct ProcessFigures {
    double seconds = 0;
    double peakBytes = 0;
    int exitCode = -1;
};

// Runs work in a forked copy of this process and waits for it; true when it
// returned true. A child forked to run a command starts with this process's
// resident pages, and the kernel counts them in its peak: what this process
// makes for the benchmark (a scenario of 100 MB) is made in a copy that
// goes away, so that it never counts in the figures of the commands.
inline bool runInChild(const std::function<bool()>& work)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(work() ? 0 : 1);
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs argv[0] with the arguments, stdout and stderr to /dev/null. The peak
// includes the pages this process has resident when it forks: keep it small.
// With addressSpaceBytes the child and what it starts may map no more than
// that (RLIMIT_AS): a program that would take all the machine's memory
// fails instead, and the figures say it did not finish.
inline ProcessFigures runMeasured(const std::vector<std::string>& argv, std::uint64_t addressSpaceBytes = 0)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ProcessFigures figures;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (addressSpaceBytes > 0) {
            const rlimit limit{addressSpaceBytes, addressSpaceBytes};
            if (setrlimit(RLIMIT_AS, &limit) != 0)
                _exit(126);
        }
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
        return figures;
    figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    figures.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return figures;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

inline const std::string& cliProgram()
{
    static const std::string path = std::string(VELMORA_BINARY_DIR) + "/src/cli/velmora-cli";
    return path;
}

} // namespace velmora::bench
