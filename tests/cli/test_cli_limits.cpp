// velmora-cli under the limits of its process and of Graphviz: a file size
// limit ends a write with a message, the old file kept and nothing left
// behind; a map too large for a bitmap is scaled down, said in Japanese.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_runner.h"
#include "core/text/cp932.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

std::u16string fromAscii(const std::string& s) { return {s.begin(), s.end()}; }

// A scenario of pages in a chain, each moving on to the next.
std::string chainScenario(int pages)
{
    std::u16string text = fromAscii(std::to_string(pages)) + u"\r\n";
    for (int p = 1; p <= pages; ++p) {
        const std::u16string next = fromAscii(std::to_string(p < pages ? p + 1 : 1));
        text += u"\"" + fromAscii(std::to_string(p)) + u":\"\r\n\"文\r\n***ページ移動：" + next + u"***\"\r\n";
    }
    std::string bytes;
    EXPECT_TRUE(encodeCp932(text, bytes));
    return bytes;
}

std::vector<std::string> leftovers(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".") && !name.starts_with(".cli-"))
            names.push_back(name);
    }
    return names;
}

using CliLimits = CliScratchTest;

// The width and height a PNG file's header gives.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string& png)
{
    auto at = [&png](std::size_t k) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(png[k + i]);
        return v;
    };
    return png.size() > 24 && png.starts_with("\x89PNG") ? std::pair{at(16), at(20)} : std::pair{0u, 0u};
}

#ifndef _WIN32
TEST_F(CliLimits, AFileSizeLimitIsReportedAndTheOldFileKept)
{
    writeBytes(dir_ / "game.ssf", chainScenario(6));
    struct Case {
        std::vector<std::string> args;
        const char* target;
    };
    const Case cases[] = {
        {{"build", "game.ssf", "-o", "game.as"}, "game.as"},
        {{"map", "game.ssf", "-o", "map.svg"}, "map.svg"},
    };
    for (const Case& c : cases) {
        writeBytes(dir_ / c.target, "old");
        std::string command = "cd " + shellQuote(dir_.string()) + " && ulimit -f 1 && " + shellQuote(VELMORA_CLI);
        for (const auto& arg : c.args)
            command += " " + shellQuote(arg);
        command += " >out 2>err; echo $? >code";
        ASSERT_EQ(std::system(("sh -c " + shellQuote(command)).c_str()), 0);
        EXPECT_EQ(readBytes(dir_ / "code"), "1\n") << c.target;
        const std::string err = readBytes(dir_ / "err");
        EXPECT_NE(err.find(std::string("velmora-cli: ") + c.target + ": "), std::string::npos) << err;
        EXPECT_NE(err.find("ファイルの大きさの上限"), std::string::npos) << err;
        EXPECT_EQ(readBytes(dir_ / c.target), "old");
        EXPECT_TRUE(leftovers(dir_).empty()) << c.target;
    }
}
#endif

#ifndef _WIN32
// Graphviz for Windows is built without cairo: no PNG there to scale.
TEST_F(CliLimits, AMapTooLargeForABitmapIsScaledDownInJapanese)
{
    writeBytes(dir_ / "long.ssf", chainScenario(500));
    const auto r = run({"map", "long.ssf", "-o", "big.png"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("cairo"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("(null)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("velmora-cli: big.png: 注意: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("縮小"), std::string::npos) << r.err;
    const auto [width, height] = pngSize(readBytes(dir_ / "big.png"));
    EXPECT_GT(width, 0u);
    EXPECT_GT(height, 10000u);
    EXPECT_LT(std::max(width, height), 32767u);
}
#endif

} // namespace
} // namespace velmora::testing
