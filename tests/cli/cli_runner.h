#pragma once
// Runs the built velmora-cli in a scratch folder and collects what it did;
// writes the scenario files it is run on.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/text/cp932.h"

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

inline int processId()
{
#ifdef _WIN32
    return _getpid();
#else
    return getpid();
#endif
}

#ifdef _WIN32
// One argument as the C runtime's command-line parser reads it back.
inline std::wstring windowsQuote(const std::wstring& arg)
{
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

inline HANDLE inheritableFile(const std::filesystem::path& path)
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Runs the program with the arguments (UTF-8) in dir, standard output and
// error into the two files; the exit code, or -1 when it could not start.
inline int runProgram(const std::filesystem::path& dir, const std::vector<std::string>& args,
                      const std::filesystem::path& outPath, const std::filesystem::path& errPath)
{
    const std::filesystem::path program(VELMORA_CLI);
    std::wstring commandLine = windowsQuote(program.wstring());
    for (const auto& arg : args)
        commandLine += L" " + windowsQuote(std::filesystem::path(std::u8string(arg.begin(), arg.end())).wstring());
    HANDLE out = inheritableFile(outPath);
    HANDLE err = inheritableFile(errPath);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const std::wstring folder = dir.wstring();
    int exitCode = -1;
    if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                       &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        if (GetExitCodeProcess(process.hProcess, &code))
            exitCode = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(out);
    CloseHandle(err);
    return exitCode;
}
#else
inline std::string shellQuote(const std::string& arg)
{
    std::string quoted = "'";
    for (const char c : arg)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the program with the arguments in dir, standard output and error into
// the two files; the exit code, or -1 when it did not exit normally.
inline int runProgram(const std::filesystem::path& dir, const std::vector<std::string>& args,
                      const std::filesystem::path& outPath, const std::filesystem::path& errPath)
{
    std::string command = "cd " + shellQuote(dir.string()) + " && " + shellQuote(VELMORA_CLI);
    for (const auto& arg : args)
        command += " " + shellQuote(arg);
    command += " >" + shellQuote(outPath.string()) + " 2>" + shellQuote(errPath.string());
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

// Runs velmora-cli with args (UTF-8), in dir as working folder.
inline CliRun runCli(const std::filesystem::path& dir, const std::vector<std::string>& args)
{
    // Named per process: several test programs may share the working folder.
    const std::string tag = std::to_string(processId());
    const auto outPath = dir / (".cli-out-" + tag);
    const auto errPath = dir / (".cli-err-" + tag);
    CliRun run;
    run.exitCode = runProgram(dir, args, outPath, errPath);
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

// A scenario file in CP932 from its page texts (at most 9 pages, no headings).
inline std::string scenarioBytes(const std::vector<std::u16string>& pages)
{
    std::u16string text = std::u16string(1, static_cast<char16_t>(u'0' + pages.size())) + u"\r\n";
    for (std::size_t k = 0; k < pages.size(); ++k)
        text += u"\"" + std::u16string(1, static_cast<char16_t>(u'1' + k)) + u":\"\r\n\"" + pages[k] + u"\"\r\n";
    std::string bytes;
    EXPECT_TRUE(encodeCp932(text, bytes));
    return bytes;
}

// A test with its own empty scratch folder dir_, in which run() starts the program.
class CliScratchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("velmora-cli-") + std::to_string(processId()) + "-" + test->test_suite_name() + "-" +
                test->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    CliRun run(const std::vector<std::string>& args) { return runCli(dir_, args); }

    std::filesystem::path dir_;
};

} // namespace velmora::testing
