// What a compiled program holds grows with what its script says, not with how
// often it says it: a literal written on every page is held once, so the
// bytes kept for literals per page stay the same as the script grows.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "play/play_script.h"
#include "player/script_program.h"

using namespace velmora;
using namespace velmora::player;

namespace {

// pages blocks in the shape the generator writes: the same lines of text on
// every page and one line that names the page.
std::string repeatingScript(int pages)
{
    std::string s;
    for (int p = 1; p <= pages; ++p) {
        s += "*Page" + std::to_string(p) + "\n";
        s += "        Print \"the same line on every page\"\n";
        s += "        Print \" \"\n";
        s += "        Title \"chapter one\":Print \"the same line on every page\"\n";
        s += "        Print \"page " + std::to_string(p) + "\"\n        END\n";
    }
    return s;
}

std::size_t uniqueBytes(int pages)
{
    std::size_t bytes = std::string("the same line on every page").size() + 1 + std::string("chapter one").size();
    for (int p = 1; p <= pages; ++p)
        bytes += ("page " + std::to_string(p)).size();
    return bytes;
}

TEST(ProgramSize, LiteralsWrittenOnEveryPageAreHeldOnce)
{
    for (int pages : {10, 80, 640}) {
        auto program = compileScript(repeatingScript(pages));
        ASSERT_TRUE(program->problems.empty());
        EXPECT_EQ(program->strings.bytesKept(), uniqueBytes(pages)) << pages;
    }
}

TEST(ProgramSize, EqualLiteralsShareTheirBytesAndDifferentOnesKeepTheirOwn)
{
    auto program = compileScript("a=\"x\\\"y\"\nb=\"x\\\"y\"\nc=\"x\"\nd=\"\"\ne=\"x\"+\"x\\\"y\"\n");
    ASSERT_TRUE(program->problems.empty());
    ASSERT_EQ(program->stmts.size(), 5u);
    const Operand& a = program->stmts[0].expr()->first;
    const Operand& b = program->stmts[1].expr()->first;
    const Operand& c = program->stmts[2].expr()->first;
    const Operand& d = program->stmts[3].expr()->first;
    const Expr& e = *program->stmts[4].expr();
    EXPECT_EQ(a.strValue(), "x\"y");
    EXPECT_EQ(a.strValue().data(), b.strValue().data());
    EXPECT_EQ(c.strValue(), "x");
    EXPECT_EQ(d.strValue(), "");
    ASSERT_EQ(e.rest.size(), 1u);
    EXPECT_EQ(e.first.strValue().data(), c.strValue().data());
    EXPECT_EQ(e.rest[0].operand.strValue().data(), a.strValue().data());
    EXPECT_EQ(program->strings.bytesKept(), 4u);
}

// Pages in the shape of the benchmark scenario: text lines that differ from
// page to page, every command kind in turn, a choice and a jump.
std::vector<std::u16string> benchmarkShapedPages(int pages)
{
    static const std::u16string commands[] = {
        u"***一時停止***", u"***ページ移動：2***", u"***擬似改ページ***", u"***選択肢X2***",
        u"***選択肢：1->1***", u"***選択肢：2->2***", u"***条件開始：(D.1=1) And (D.2=>3)***",
        u"***条件終了***", u"***文章表示速度：20***", u"***タイトル：第一章***", u"***文字色：赤***",
        u"***背景画像：bg1.bmp；640X480***", u"***効果音：door.wav***", u"***BGM：town.mid***",
        u"***演奏中止***", u"***セーブ：save1***", u"***ロード：save1***", u"***計算：D.1=D.1+1***"};
    std::vector<std::u16string> texts{u""};
    std::size_t command = 0;
    for (int page = 1; page <= pages; ++page) {
        std::u16string body;
        for (int line = 0; line < 30; ++line) {
            if (line > 0)
                body += u"\r\n";
            if (line % 3 == 2) {
                body += commands[command++ % std::size(commands)];
            } else {
                body += u"朝の光が窓から差し込む。";
                for (char c : std::to_string(page * 100 + line))
                    body += static_cast<char16_t>(c);
            }
        }
        texts.push_back(std::move(body));
    }
    return texts;
}

TEST(ProgramSize, BytesPerPageDoNotGrowWithTheScenario)
{
    auto bytesHeld = [](int pages) {
        auto texts = benchmarkShapedPages(pages);
        const PlayScript script = buildPlayScriptReleasingPages(texts);
        EXPECT_TRUE(script.generation.ok);
        EXPECT_TRUE(script.program->problems.empty());
        return static_cast<double>(script.program->bytesHeld());
    };
    // What more pages add, so that the prelude's share and the first blocks
    // of the pools do not count.
    const double early = (bytesHeld(1000) - bytesHeld(500)) / 500;
    const double late = (bytesHeld(4000) - bytesHeld(2000)) / 2000;
    // Pools and tables grow in steps, so the figures differ a little; a
    // structure that grew with the scenario would double them.
    EXPECT_LT(late, early * 1.25) << early << " " << late;
    EXPECT_GT(late, early * 0.75) << early << " " << late;
    // A page of 30 lines (about 800 bytes as CP932) takes some 45 statements
    // of 24 bytes, their parameters and its literals: about 2,400 bytes.
    EXPECT_LT(late, 3000.0) << late;
}

} // namespace
