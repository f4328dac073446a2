// velmora-cli export --web, and the exported games played in headless
// Chromium from the disk: the test hook's transcript is play's byte for byte,
// a broken picture shows its message, missing files stop the export.
#include <gtest/gtest.h>

#include <zlib.h>

#include <sstream>

#include "browser_runner.h"
#include "player/picture_codec.h"

namespace {

using namespace velmora::testing;
namespace fs = std::filesystem;

const fs::path kSource(VELMORA_SOURCE_DIR);

std::string fromBase64(const std::string& text)
{
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const auto v = digits.find(c);
        if (v == std::string::npos)
            break;
        bits = bits << 6 | static_cast<std::uint32_t>(v);
        if ((count += 6) >= 8)
            out += static_cast<char>((bits >> (count -= 8)) & 0xFF);
    }
    return out;
}

// What the export deflated.
std::string inflated(const std::string& bytes)
{
    std::string out(16u << 20, '\0');
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                   static_cast<uLong>(bytes.size())) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

// "SPACE 2" as the query of the test hook.
std::string hookQuery(const std::string& keys)
{
    std::string query = "?keys=";
    for (char c : keys)
        query += c == ' ' ? '+' : c;
    return query;
}

// The keys of every ending that routes finds ("終了（…） ← SPACE 1").
std::vector<std::string> endingKeys(const fs::path& dir, const std::string& scenario)
{
    std::vector<std::string> keys;
    std::istringstream report(runCli(dir, {"routes", scenario}).out);
    const std::string arrow = " ← ";
    for (std::string line; std::getline(report, line);)
        if (auto at = line.find(arrow); at != std::string::npos)
            keys.push_back(line.substr(at + arrow.size()));
    return keys;
}

class WebExportTest : public CliScratchTest {
protected:
    // Exports scenario to dir_/name and checks the folder holds the page.
    fs::path exportGame(const std::string& scenario, const std::string& name)
    {
        const fs::path out = dir_ / name;
        const auto run = runCli(dir_, {"export", scenario, "--web", out.string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(fs::is_regular_file(out / "index.html"));
        return out;
    }
    // The browser's transcript for keys against play's.
    void expectSameAsPlay(const fs::path& game, const std::string& scenario, const std::string& keys)
    {
        const auto played = runCli(dir_, {"play", scenario, "--keys", keys});
        const PageSeen seen = openInBrowser(game / "index.html", hookQuery(keys), dir_ / "profile", dir_ / "seen");
        EXPECT_TRUE(seen.done) << keys;
        ASSERT_TRUE(seen.transcriptFound) << keys;
        EXPECT_EQ(seen.transcript, played.out) << "keys: " << keys;
    }
};

TEST_F(WebExportTest, EveryEndingOfTheExamplesPlaysAsPlayDoes)
{
    for (const char* example : {"sample.ssf", "branching.ssf"}) {
        const std::string scenario = (kSource / "examples" / example).string();
        const fs::path game = exportGame(scenario, example);
        auto keys = endingKeys(dir_, scenario);
        ASSERT_FALSE(keys.empty()) << example;
        // The hook with no keys stops at the first key wait; a run that
        // stops with an error ends its transcript with it.
        keys.push_back("");
        if (std::string(example) == "branching.ssf")
            keys.push_back("2 2");
        for (const auto& k : keys)
            expectSameAsPlay(game, scenario, k);
    }
}

// Where the sample stops with no keys (its first pause) the browser's screen
// is shot's, pixels for pixels, but for the two lines of text at its top
// (the headless screen draws no text, the browser does).
TEST_F(WebExportTest, TheScreenIsShotsAwayFromTheText)
{
    const std::string scenario = (kSource / "examples" / "sample.ssf").string();
    const fs::path game = exportGame(scenario, "web");
    const auto shot = run({"shot", scenario, "--page", "1", "--line", "11", "-o", (dir_ / "shot.png").string()});
    ASSERT_EQ(shot.exitCode, 0) << shot.err;
    const PageSeen seen = openInBrowser(game / "index.html", "?keys=", dir_ / "profile", dir_ / "seen");
    ASSERT_TRUE(seen.done);
    const auto native = velmora::player::decodePicture(readBytes(dir_ / "shot.png"));
    const auto web = velmora::player::decodePicture(readBytes(seen.screen));
    ASSERT_TRUE(native && web);
    ASSERT_EQ(web->size(), native->size());   // 640 x 480, one canvas pixel a CSS pixel, no margin
    constexpr int TextBottom = 48;             // below the two lines the page prints
    int textPixels = 0, otherPixels = 0;
    for (int y = 0; y < native->size().height; ++y)
        for (int x = 0; x < native->size().width; ++x)
            if (!(web->pixel(x, y) == native->pixel(x, y)))
                ++(y < TextBottom ? textPixels : otherPixels);
    EXPECT_GT(textPixels, 100);   // the browser drew the text
    EXPECT_EQ(otherPixels, 0);
}

TEST_F(WebExportTest, TheFolderHoldsThePlayerTheGameAndOnlyTheFilesTheScriptNames)
{
    for (const char* file : {"sample.ssf", "room.bmp", "mio.bmp", "forest.bmp", "bird.wav", "morning.mid"})
        fs::copy_file(kSource / "examples" / file, dir_ / file);
    writeBytes(dir_ / "notes.txt", "PRIVATE-NOTES-OF-THE-AUTHOR");
    const fs::path game = exportGame((dir_ / "sample.ssf").string(), "web");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(game))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"game.js", "index.html", "velmora-host.js", "velmora-player.js"}));
    const std::string data = readBytes(game / "game.js");
    EXPECT_EQ(data.find("notes.txt"), std::string::npos);
    for (const char* named : {"\"room.bmp\"", "\"mio.bmp\"", "\"forest.bmp\"", "\"bird.wav\"", "\"morning.mid\""})
        EXPECT_NE(data.find(named), std::string::npos) << named;
    // The script inside is the one build writes.
    const auto built = run({"build", "sample.ssf", "-o", "sample.as"});
    ASSERT_EQ(built.exitCode, 0) << built.err;
    const auto at = data.find("script: \"");
    ASSERT_NE(at, std::string::npos);
    const auto from = at + 9;
    EXPECT_EQ(inflated(fromBase64(data.substr(from, data.find('"', from) - from))), readBytes(dir_ / "sample.as"));
}

TEST_F(WebExportTest, MissingFilesAreNamedWithTheirPlaceAndStopTheExport)
{
    writeBytes(dir_ / "game.ssf", scenarioBytes({u"***背景画像：nothere.bmp；640X480***\r\n文章\r\n***効果音：../outside.wav***"}));
    writeBytes(dir_ / ".." / "outside.wav", "RIFF");
    const auto refused = run({"export", "game.ssf", "--web", "web"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("1ページ 1行目"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("nothere.bmp"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("1ページ 3行目"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("外を指して"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(dir_ / "web"));
    fs::remove(dir_ / ".." / "outside.wav");

    const auto allowed = run({"export", "game.ssf", "--web", "web", "--allow-missing"});
    EXPECT_EQ(allowed.exitCode, 0) << allowed.err;
    EXPECT_NE(allowed.err.find("nothere.bmp"), std::string::npos) << allowed.err;
    EXPECT_TRUE(fs::is_regular_file(dir_ / "web" / "index.html"));
    EXPECT_EQ(readBytes(dir_ / "web" / "game.js").find("outside.wav\", kind"), std::string::npos);
}

TEST_F(WebExportTest, ABrokenPictureShowsItsErrorWithPageAndLine)
{
    writeBytes(dir_ / "game.ssf", scenarioBytes({u"はじめ\r\n***背景画像：broken.bmp；640X480***\r\n文章"}));
    writeBytes(dir_ / "broken.bmp", "BM this is no picture at all");
    const fs::path game = exportGame((dir_ / "game.ssf").string(), "web");
    const PageSeen seen = openInBrowser(game / "index.html", "?keys=", dir_ / "profile", dir_ / "seen");
    EXPECT_TRUE(seen.done);
    EXPECT_TRUE(seen.messageShown);
    EXPECT_NE(seen.message.find("broken.bmp"), std::string::npos) << seen.message;
    EXPECT_NE(seen.message.find("ページ 1 の 2 行目"), std::string::npos) << seen.message;
    EXPECT_NE(seen.transcript.find("エラー: 「broken.bmp」"), std::string::npos) << seen.transcript;
}

} // namespace
