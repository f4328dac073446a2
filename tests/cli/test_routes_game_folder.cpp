// routes reads the game's pictures from the scenario's folder, as play does,
// and leaves that folder as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_runner.h"

using velmora::testing::runCli;

TEST(RoutesGameFolder, PicturesBesideTheScenarioAreFound)
{
    const std::filesystem::path examples = std::filesystem::path(VELMORA_SOURCE_DIR) / "examples";
    auto run = runCli(std::filesystem::temp_directory_path(), {"routes", (examples / "sample.ssf").string()});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("到達しなかったページ: なし"), std::string::npos) << run.out;
    // Page 3 saves "town.dat": exploring keeps it in memory.
    EXPECT_FALSE(std::filesystem::exists(examples / "town.dat"));
}
