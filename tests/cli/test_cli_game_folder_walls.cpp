// The game folder's walls, decided where a name leads once links and ".."
// are resolved: shot, play and check refuse a picture reached through a link
// to outside, and take a name that goes out and comes back inside.
#include <gtest/gtest.h>

#include <filesystem>

#include "../player/screen_fixture.h"
#include "cli_runner.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;
namespace pt = player::testing;

#ifndef _WIN32
// Lays out a game folder beside an outside one, with three links that lead out (a relative file
// link, an absolute file link and a linked folder) and one that stays in. Both pictures hold the
// same bytes, so a refusal can come only from where the name leads, not from the picture.
class CliGameFolderWalls : public CliScratchTest {
protected:
    void SetUp() override
    {
        CliScratchTest::SetUp();
        // The sub folder stays empty; it has to exist so that "sub/../forest.bmp" passes through a
        // real folder.
        fs::create_directories(dir_ / "game" / "sub");
        fs::create_directories(dir_ / "outside");
        const std::string bmp = pt::bmpBytes(pt::character());
        writeBytes(dir_ / "outside" / "secret.bmp", bmp);
        writeBytes(dir_ / "game" / "forest.bmp", bmp);
        // A relative target is resolved from the link's own folder, game, so ".." here reaches the
        // scratch directory.
        fs::create_symlink("../outside/secret.bmp", dir_ / "game" / "link_out.bmp");
        fs::create_symlink(dir_ / "outside" / "secret.bmp", dir_ / "game" / "absolute_out.bmp");
        fs::create_symlink(dir_ / "outside", dir_ / "game" / "linked");
        fs::create_symlink("forest.bmp", dir_ / "game" / "link_in.bmp");
    }

    // Rewrites the scenario for each call and puts its path right after the command name: {"play"}
    // becomes {"play", "game/story.ssf"}. args must therefore hold at least the command, and
    // picture must be ASCII because it is widened byte by byte.
    CliRun runOn(const std::string& picture, std::vector<std::string> args)
    {
        writeBytes(dir_ / "game" / "story.ssf",
                   scenarioBytes({u"前\r\n***背景画像：" + std::u16string(picture.begin(), picture.end()) +
                                  u"；640X480***\r\n後"}));
        args.insert(args.begin() + 1, "game/story.ssf");
        return run(args);
    }
};

TEST_F(CliGameFolderWalls, LinksToOutsideAreRefusedEverywhere)
{
    for (const char* picture : {"../outside/secret.bmp", "link_out.bmp", "absolute_out.bmp", "linked/secret.bmp"}) {
        const auto shot = runOn(picture, {"shot", "--page", "1", "--line", "3", "-o", "s.png"});
        EXPECT_EQ(shot.exitCode, 1) << picture;
        EXPECT_NE(shot.err.find("ゲームのフォルダーの外を指しています"), std::string::npos) << picture << ": " << shot.err;
        EXPECT_FALSE(fs::exists(dir_ / "s.png")) << picture;

        // The refusal is looked for on stdout here, while shot gives it on stderr.
        const auto play = runOn(picture, {"play"});
        EXPECT_EQ(play.exitCode, 1) << picture;
        EXPECT_NE(play.out.find("ゲームのフォルダーの外を指しています"), std::string::npos) << picture << ": " << play.out;

        const auto check = runOn(picture, {"check"});
        EXPECT_NE((check.err + check.out).find("の外を指しています"), std::string::npos) << picture << ": " << check.err;
    }
}

TEST_F(CliGameFolderWalls, NamesThatStayInsideAreTaken)
{
    for (const char* picture : {"forest.bmp", "sub/../forest.bmp", "link_in.bmp"}) {
        const auto shot = runOn(picture, {"shot", "--page", "1", "--line", "3", "-o", "s.png"});
        EXPECT_EQ(shot.exitCode, 0) << picture << ": " << shot.err;
        const auto play = runOn(picture, {"play"});
        EXPECT_EQ(play.exitCode, 0) << picture << ": " << play.out;
        const auto check = runOn(picture, {"check"});
        EXPECT_EQ((check.err + check.out).find("画像ファイル"), std::string::npos) << picture << ": " << check.err;
        // The next name starts without an output file left by this one.
        fs::remove(dir_ / "s.png");
    }
}
#endif

} // namespace
} // namespace velmora::testing
