// The screen at a line against the game played from its start with keys, and
// the cached states against fresh ones.
#include <gtest/gtest.h>

#include <sstream>

#include "core/text/text.h"
#include "generator/generator.h"
#include "player/key_names.h"
#include "player/line_screen.h"
#include "screen_fixture.h"

namespace velmora::player::testing {
namespace {

struct FixtureGame {
    ScreenFixtureFolder folder;
    std::vector<std::u16string> pages = screenFixturePages();
    std::shared_ptr<ScriptLineTable> lines = std::make_shared<ScriptLineTable>();
    std::shared_ptr<const Program> program;

    explicit FixtureGame(const std::string& name) : folder(name)
    {
        std::ostringstream script;
        EXPECT_TRUE(generateScript(pages, script, lines.get()).ok);
        program = compileScript(script.str());
    }
    ScreenOptions options() const
    {
        ScreenOptions o;
        o.gameFolder = folder.path;
        o.lineCounts = pageLineCounts(pages);
        return o;
    }
    LineScreens screens() const { return LineScreens(program, lines, options()); }
};

// What the game shows when a player presses these keys from the start, one
// per key wait, and it comes to the line (before it runs).
struct Played {
    Canvas screen;
    Rgb colour;
    ScreenHost host;
};

Played playTo(const FixtureGame& game, const std::vector<int>& keys, int page, int line)
{
    ScreenHost host;
    host.setGameFolder(game.folder.path);
    Engine engine(game.program, host, game.lines.get());
    std::size_t next = 0;
    for (int steps = 0; steps < 5'000'000; ++steps) {
        ScriptLineOrigin o = engine.origin(engine.currentLine());
        if (o.page == page && o.line >= line)
            break;
        RunStatus status = engine.run(1);
        if (status == RunStatus::KeyWait) {
            if (next >= keys.size())
                break;
            host.releaseAll();
            host.tap(keys[next++]);
        } else if (status != RunStatus::Budget) {
            ADD_FAILURE() << "the game stopped before page " << page << " line " << line;
            break;
        }
    }
    return {*host.screen(), engine.state().windows[engine.state().current].colour, host};
}

struct Point {
    int x, y;
};
const Point kPoints[] = {{160, 120}, {480, 120}, {160, 360}, {480, 360}, {102, 52}, {160, 150}, {219, 249}, {639, 479}};

void expectSameAt(const Canvas& got, const Canvas& want, const std::string& where)
{
    ASSERT_EQ(got.size(), (Size{640, 480})) << where;
    for (Point p : kPoints)
        EXPECT_EQ(got.pixel(p.x, p.y), want.pixel(p.x, p.y)) << where << " at " << p.x << "," << p.y;
    EXPECT_TRUE(got == want) << where << ": the whole screen differs";
}

struct LineCase {
    const char* what;
    int line;
    std::vector<int> keys;   // what the player presses to get there
    Rgb inCharacter;         // what (160,150) shows: the character or what is behind it
    Rgb behindBlack;         // what (102,52) shows inside the character's black frame
};

TEST(LineScreen, MatchesThePlayedGameAtEachLine)
{
    const LineCase cases[] = {
        {"before the background", 1, {}, Rgb{255, 255, 255}, Rgb{255, 255, 255}},
        {"background", 2, {}, kQuarter[0], kQuarter[0]},
        {"character, black left out", 4, {}, kCharacter, kQuarter[0]},
        {"red text colour", 5, {}, kCharacter, kQuarter[0]},
        {"after the pseudo page break", 7, {kKeySpace}, kQuarter[0], kQuarter[0]},
        {"after effect 1", 9, {kKeySpace}, kSecond[0], kSecond[0]},
        {"after effect 2B", 10, {kKeySpace}, kQuarter[0], kQuarter[0]},
        {"after effect 3", 11, {kKeySpace}, kSecond[0], kSecond[0]},
        {"after effect 4B", 12, {kKeySpace}, kQuarter[0], kQuarter[0]},
    };
    FixtureGame game("lines");
    LineScreens screens = game.screens();
    for (const LineCase& c : cases) {
        LineScreen got = screens.at(1, c.line);
        ASSERT_TRUE(got.ok) << c.what << ": " << toUtf8(got.message);
        EXPECT_EQ(got.stop, ScreenStop::Line) << c.what;
        EXPECT_FALSE(got.guessed()) << c.what;
        Played want = playTo(game, c.keys, 1, c.line);
        expectSameAt(got.screen, want.screen, c.what);
        EXPECT_EQ(got.screen.pixel(160, 150), c.inCharacter) << c.what;
        EXPECT_EQ(got.screen.pixel(102, 52), c.behindBlack) << c.what;
        EXPECT_EQ(got.state.colour, want.colour) << c.what;
    }
    EXPECT_EQ(screens.at(1, 5).state.colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(screens.at(1, 4).state.picture, "chara.bmp");
}

TEST(LineScreen, CachedStatesGiveWhatAFreshStartGives)
{
    FixtureGame game("cache");
    LineScreens moving = game.screens();
    // Down, back up, down again past an effect, and to another page and back.
    for (int line : {3, 9, 2, 12, 7, 7}) {
        LineScreen again = moving.at(1, line);
        LineScreen fresh = game.screens().at(1, line);
        EXPECT_TRUE(again.screen == fresh.screen) << "line " << line;
        EXPECT_EQ(again.state.textY, fresh.state.textY) << "line " << line;
        if (line == 7)
            EXPECT_EQ(moving.at(2, 2).state.values.size(), 1u);
    }
}

TEST(LineScreen, ReachesAPageByTheShortestRouteWithItsState)
{
    FixtureGame game("route");
    LineScreens screens = game.screens();
    LineScreen forest = screens.at(2, 3);
    ASSERT_TRUE(forest.ok);
    EXPECT_EQ(forest.route, ScreenRoute::Shortest);
    EXPECT_EQ(forest.keys, (KeySequence{"SPACE", "1"}));
    EXPECT_EQ(forest.state.values, (std::vector<std::pair<std::string, std::int32_t>>{{"D.1", 5}}));
    // The background colour line has run at line 4.
    EXPECT_EQ(screens.at(2, 4).screen.pixel(320, 240), (Rgb{10, 20, 30}));
    // Without a line: the page's first key wait, after the colour.
    LineScreen wait = screens.at(2, 0);
    EXPECT_EQ(wait.stop, ScreenStop::KeyWait);
    EXPECT_EQ(wait.screen.pixel(320, 240), (Rgb{10, 20, 30}));
    EXPECT_EQ(screens.routesUsed().at(2), (KeySequence{"SPACE", "1"}));
}

TEST(LineScreen, SaysWhatItCannotShow)
{
    FixtureGame game("faults");
    LineScreens screens = game.screens();
    EXPECT_FALSE(screens.at(9, 1).ok);
    EXPECT_EQ(toUtf8(screens.at(9, 1).message), "ページ 9 はありません");
    LineScreen line = screens.at(2, 6);
    EXPECT_FALSE(line.ok);
    EXPECT_EQ(toUtf8(line.message), "ページ 2 に 6 行目はありません (5 行です)");
    // A missing picture is the game's own runtime error at its line.
    LineScreen town = screens.at(3, 2);
    ASSERT_TRUE(town.ok);
    EXPECT_EQ(town.stop, ScreenStop::Error);
    EXPECT_EQ(town.error.page, 3);
    EXPECT_EQ(town.error.pageLine, 1);
    // No route: entered directly with every variable 0, and said to be a guess.
    LineScreen alone = screens.at(4, 2);
    ASSERT_TRUE(alone.ok);
    EXPECT_EQ(alone.route, ScreenRoute::NotFound);
    EXPECT_TRUE(alone.guessed());
    EXPECT_TRUE(alone.state.values.empty());
    // The choice waits for a key that is not a space: the lines after it are not reached.
    LineScreen afterChoice = screens.at(1, 15);
    EXPECT_EQ(afterChoice.stop, ScreenStop::Choice);
    EXPECT_TRUE(afterChoice.guessed());
}

TEST(LineScreen, AKeptRouteIsTriedFirst)
{
    FixtureGame game("kept");
    LineScreens screens = game.screens();
    screens.offerRoute(2, {"SPACE", "1"});
    EXPECT_EQ(screens.at(2, 1).route, ScreenRoute::Kept);
    // A route that no longer leads there is searched anew.
    LineScreens other = game.screens();
    other.offerRoute(3, {"SPACE", "1"});
    LineScreen town = other.at(3, 1);
    EXPECT_EQ(town.route, ScreenRoute::Shortest);
    EXPECT_EQ(town.keys, (KeySequence{"SPACE", "2"}));
}

TEST(PictureCodec, PngRoundTripAndDamagedFiles)
{
    Canvas c = quartered(kQuarter);
    auto back = decodePicture(encodePng(c));
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == c);
    std::string png = encodePng(c);
    EXPECT_FALSE(decodePicture(png.substr(0, png.size() / 2)));
    EXPECT_FALSE(decodePicture("\xFF\xD8\xFF\xE0 not a jpeg"));
    EXPECT_FALSE(decodePicture("GIF89a"));
    auto bmp = decodePicture(bmpBytes(character()));
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->pixel(50, 50), kCharacter);
}

} // namespace
} // namespace velmora::player::testing
