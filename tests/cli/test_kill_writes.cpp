// Writers killed at random moments: `build --map` and the scenario writer,
// 50 times each. After every kill each target is old or new in full, the
// script and its map as a pair; once a write has run to its end, nothing of
// the killed ones is left beside the targets.
#include <gtest/gtest.h>

// Windows has no fork or SIGKILL to stop a writer with; the writers there
// rest on the same replace-by-rename (std::filesystem::rename, which
// replaces the old file in one step), killed here on Linux.
#ifndef _WIN32

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "cli_runner.h"
#include "core/text/text.h"

using velmora::testing::CliScratchTest;
using velmora::testing::readBytes;
using velmora::testing::writeBytes;
namespace fs = std::filesystem;

namespace {

constexpr int Kills = 50;

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_ASAN 1
#endif
#endif

// What is tested is the file system after a kill, not memory: under the
// sanitizers each start of a process costs a fifth of a second, 100 of them
// add nothing but time.
bool skipUnderSanitizers()
{
#ifdef VELMORA_ASAN
    return true;
#else
    return false;
#endif
}

// A scenario big enough that writing it takes a while: pages of text with a
// marker that tells the two versions apart, and a line more per page in the
// second, so that their line tables differ too.
std::string bigScenario(char marker)
{
    const int lines = marker == 'a' ? 12 : 13;
    constexpr int Pages = 400;
    std::string bytes = std::to_string(Pages) + "\r\n";
    for (int page = 1; page <= Pages; ++page) {
        bytes += "\"" + std::to_string(page) + ":\"\r\n\"";
        for (int line = 0; line < lines; ++line)
            bytes += std::string(1, marker) + " line " + std::to_string(line) + " of page " + std::to_string(page) + "\r\n";
        bytes += "***ページ移動：" + std::to_string(page % Pages + 1) + "***\"\r\n";
    }
    std::string cp932;
    EXPECT_TRUE(velmora::encodeCp932(velmora::fromUtf8(bytes), cp932));
    return cp932;
}

pid_t start(const fs::path& dir, const std::vector<std::string>& args)
{
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        std::vector<char*> argv;
        for (const auto& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// Starts program with args in dir, waits delay, kills it hard and reaps it.
void runAndKill(const fs::path& dir, const std::vector<std::string>& args, std::chrono::microseconds delay)
{
    const pid_t child = start(dir, args);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// Runs program with args in dir to its end; its exit code.
int runToEnd(const fs::path& dir, const std::vector<std::string>& args)
{
    const pid_t child = start(dir, args);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::chrono::microseconds timeOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

std::vector<fs::path> tempFiles(const fs::path& dir)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos)
            found.push_back(entry.path());
    return found;
}

} // namespace

class KillWrites : public CliScratchTest {};

TEST_F(KillWrites, BuildWithMapLeavesAPairOldOrNew)
{
    if (skipUnderSanitizers())
        GTEST_SKIP() << "runs in the build without sanitizers";
    const std::string versions[2] = {"a", "b"};
    std::string script[2], table[2];
    for (int v = 0; v < 2; ++v) {
        writeBytes(dir_ / (versions[v] + ".ssf"), bigScenario(versions[v][0]));
        ASSERT_EQ(run({"build", versions[v] + ".ssf", "-o", "game.as", "--map"}).exitCode, 0);
        script[v] = readBytes(dir_ / "game.as");
        table[v] = readBytes(dir_ / "game.as.map");
    }
    ASSERT_TRUE(script[0] != script[1]);
    ASSERT_TRUE(table[0] != table[1]);
    const auto whole = timeOf([&] { runToEnd(dir_, {VELMORA_CLI, "build", "a.ssf", "-o", "game.as", "--map"}); });
    std::mt19937 random(20261220);
    int current = 0, changed = 0, betweenRenames = 0;
    for (int i = 0; i < Kills; ++i) {
        const int next = 1 - current;
        const std::chrono::microseconds delay(random() % (whole.count() + 1));
        runAndKill(dir_, {VELMORA_CLI, "build", versions[next] + ".ssf", "-o", "game.as", "--map"}, delay);
        const auto s = readBytes(dir_ / "game.as"), t = readBytes(dir_ / "game.as.map");
        ASSERT_TRUE(s == script[current] || s == script[next]) << "script torn after " << delay.count() << " µs";
        ASSERT_TRUE(t == table[current] || t == table[next]) << "map torn after " << delay.count() << " µs";
        const bool scriptNew = s == script[next], tableNew = t == table[next];
        if (scriptNew != tableNew) {
            // Killed between the two renames: the other file is complete and
            // flushed beside its target, only its rename is missing.
            ++betweenRenames;
            bool pending = false;
            for (const auto& temp : tempFiles(dir_))
                pending = pending || readBytes(temp) == (scriptNew ? table[next] : script[next]);
            ASSERT_TRUE(pending) << "script and map of different builds after " << delay.count() << " µs";
            ASSERT_EQ(run({"build", versions[next] + ".ssf", "-o", "game.as", "--map"}).exitCode, 0);
        }
        if (scriptNew || tableNew) {
            current = next;
            ++changed;
        }
    }
    std::printf("build --map: %d kills (%lld µs a build), %d after the commit, %d between the renames, "
                "%zu files of killed writes left\n",
                Kills, static_cast<long long>(whole.count()), changed, betweenRenames, tempFiles(dir_).size());
    ASSERT_EQ(run({"build", "a.ssf", "-o", "game.as", "--map"}).exitCode, 0);
    EXPECT_TRUE(readBytes(dir_ / "game.as") == script[0]);
    EXPECT_TRUE(readBytes(dir_ / "game.as.map") == table[0]);
    EXPECT_TRUE(tempFiles(dir_).empty());
}

TEST_F(KillWrites, TheScenarioWriterLeavesTheOldOrTheNewFile)
{
    if (skipUnderSanitizers())
        GTEST_SKIP() << "runs in the build without sanitizers";
    const std::string versions[2] = {"a.ssf", "b.ssf"};
    std::string saved[2];
    for (int v = 0; v < 2; ++v) {
        writeBytes(dir_ / versions[v], bigScenario(static_cast<char>('a' + v)));
        ASSERT_EQ(runToEnd(dir_, {VELMORA_SAVE_PROBE, versions[v], "story.ssf"}), 0);
        saved[v] = readBytes(dir_ / "story.ssf");
    }
    ASSERT_TRUE(saved[0] != saved[1]);
    const auto whole = timeOf([&] { runToEnd(dir_, {VELMORA_SAVE_PROBE, "a.ssf", "story.ssf"}); });
    std::mt19937 random(20261221);
    int current = 0;
    for (int i = 0; i < Kills; ++i) {
        const int next = 1 - current;
        const std::chrono::microseconds delay(random() % (whole.count() + 1));
        runAndKill(dir_, {VELMORA_SAVE_PROBE, versions[next], "story.ssf"}, delay);
        const auto now = readBytes(dir_ / "story.ssf");
        ASSERT_TRUE(now == saved[current] || now == saved[next]) << "torn after " << delay.count() << " µs";
        if (now == saved[next])
            current = next;
    }
    std::printf("scenario writer: %d kills (%lld µs a save), %zu files of killed writes left\n", Kills,
                static_cast<long long>(whole.count()), tempFiles(dir_).size());
    ASSERT_EQ(runToEnd(dir_, {VELMORA_SAVE_PROBE, "a.ssf", "story.ssf"}), 0);
    EXPECT_TRUE(readBytes(dir_ / "story.ssf") == saved[0]);
    EXPECT_TRUE(tempFiles(dir_).empty());
}

#endif // _WIN32
