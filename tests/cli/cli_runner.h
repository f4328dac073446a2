#pragma once
// Runs the built velmora-cli in a scratch folder and collects what it did;
// writes the scenario files it is run on.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/cp932.h"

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
               (std::string("velmora-cli-") + std::to_string(getpid()) + "-" + test->test_suite_name() + "-" +
                test->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    CliRun run(const std::vector<std::string>& args) { return runCli(dir_, args); }

    std::filesystem::path dir_;
};

} // namespace velmora::testing
