// A save killed at random moments: the scenario file is always the old or
// the new version in full, and once the new one stands, the kept version is
// the old one. The save runs in a child process that is killed with SIGKILL.
#if defined(__unix__)
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/files/kept_versions.h"
#include "core/files/scenario_file.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

ScenarioData scenarioOf(char16_t mark, int pages)
{
    ScenarioData data;
    for (int k = 1; k <= pages; ++k) {
        data.entries.push_back(u"1:見出し");
        data.texts.push_back(std::u16string(400, mark) + u"\r\n***一時停止***\r\n");
    }
    return data;
}

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the editor does on a save over an existing file.
void save(const fs::path& root, const fs::path& file, const ScenarioData& data)
{
    keepVersion(root, file, "2026-12-20_14-15-30.000");
    writeScenarioFile(data, file);
}

TEST(SaveCrash, KilledAtRandomMomentsTheFileIsOldOrNewAndTheOldIsKept)
{
    const fs::path dir = fs::temp_directory_path() / ("velmora-crash-" + std::to_string(std::random_device{}()));
    const fs::path file = dir / "scenario.ssf";
    const fs::path root = dir / "versions";
    fs::create_directories(dir);
    std::string oldBytes;
    std::string newBytes;
    ASSERT_TRUE(writeScenario(scenarioOf(u'旧', 300), oldBytes));
    ASSERT_TRUE(writeScenario(scenarioOf(u'新', 300), newBytes));
    const ScenarioData newData = scenarioOf(u'新', 300);

    // How long a whole save in a child takes here, from the fork to its end,
    // to spread the kills over it.
    std::ofstream(file, std::ios::binary) << oldBytes;
    const auto start = std::chrono::steady_clock::now();
    const pid_t timed = fork();
    ASSERT_GE(timed, 0);
    if (timed == 0) {
        save(root, file, newData);
        _exit(0);
    }
    int timedStatus = 0;
    waitpid(timed, &timedStatus, 0);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_EQ(contents(file), newBytes);

    std::mt19937 random(20261220);
    std::uniform_int_distribution<long> delay(0, took.count() + took.count() / 4);
    int sawOld = 0;
    int sawNew = 0;
    for (int run = 0; run < 100; ++run) {
        fs::remove_all(root);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << oldBytes;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            save(root, file, newData);
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const std::string now = contents(file);
        ASSERT_TRUE(now == oldBytes || now == newBytes) << "run " << run << ": a file of " << now.size() << " bytes";
        const auto versions = keptVersions(root, file);
        ASSERT_LE(versions.size(), 1u);
        for (const auto& version : versions)
            ASSERT_EQ(contents(version.path), oldBytes) << "run " << run;
        if (now == newBytes) {
            ASSERT_EQ(versions.size(), 1u) << "run " << run << ": replaced without a kept version";
            ++sawNew;
        } else {
            ++sawOld;
        }
    }
    std::printf("save of %zu bytes took %lld us; killed 100 times: %d old, %d new\n", newBytes.size(),
                static_cast<long long>(took.count()), sawOld, sawNew);
    // The kills fell before and after the rename alike.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
    fs::remove_all(dir);
}

} // namespace
} // namespace velmora
#endif
