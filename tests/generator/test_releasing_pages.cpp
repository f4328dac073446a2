// Generating while letting each page's text go writes what generating from
// texts that stay writes, and a failure names the same place and line.
#include <gtest/gtest.h>

#include <sstream>

#include "generator/generator.h"

namespace velmora {
namespace {

// One generation run kept whole: its result, the text it wrote and its line table, so two runs can
// be compared field by field.
struct Generated {
    GenerationResult result;
    std::string bytes;
    ScriptLineTable lines;
};

Generated keeping(const std::vector<std::u16string>& texts)
{
    Generated run;
    std::ostringstream out;
    run.result = generateScript(texts, out, &run.lines);
    run.bytes = out.str();
    return run;
}

// Takes a non-const reference because the call empties the strings it is given. Callers pass a
// copy they can afford to lose.
Generated releasing(std::vector<std::u16string>& texts)
{
    Generated run;
    std::ostringstream out;
    run.result = generateScriptReleasingPages(texts, out, &run.lines);
    run.bytes = out.str();
    return run;
}

TEST(ReleasingPages, WritesTheSameScriptAndEmptiesEveryPage)
{
    const std::vector<std::u16string> texts = {
        u"", u"一行目\r\n***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***",
        u"***条件開始：(D.1=1)***\r\n条件の中\r\n***条件終了***", u"", u"***背景画像：bg.bmp；640X480***\r\n終わり"};
    const Generated kept = keeping(texts);
    // A copy, since the size of the original list is still needed for the checks after the
    // releasing run.
    std::vector<std::u16string> consumed = texts;
    const Generated released = releasing(consumed);
    ASSERT_TRUE(kept.result.ok);
    ASSERT_TRUE(released.result.ok);
    EXPECT_EQ(released.bytes, kept.bytes);
    // Fatal on a mismatch, because the loop below indexes both tables by the length of the kept
    // one.
    ASSERT_EQ(released.lines.size(), kept.lines.size());
    for (std::size_t l = 0; l < kept.lines.size(); ++l) {
        EXPECT_EQ(released.lines[l].page, kept.lines[l].page) << l;
        EXPECT_EQ(released.lines[l].line, kept.lines[l].line) << l;
    }
    ASSERT_EQ(consumed.size(), texts.size());
    // Pages count from 1 and slot 0 is only a filler, so nothing is asked of it. The list keeps
    // its length: texts are emptied in place, not erased, so page numbers still match their index.
    for (std::size_t page = 1; page < consumed.size(); ++page)
        EXPECT_TRUE(consumed[page].empty()) << page;
}

TEST(ReleasingPages, FailuresNameTheirLineAsWhenTheTextsStay)
{
    const std::vector<std::vector<std::u16string>> cases = {
        {u"", u"a", u"b\r\n♪ラ\u00A5"},                 // a character CP932 cannot hold, after a page went
        {u"", u"\u00A5", u"***計算：A"},                // the earlier of two faults
        {u"", u"a", u"x\r\n\r\n***計算：A"},            // a command line too short to cut
        {u"", u"a", u"b", u"***タイトル：\u2014***"},
    };
    for (const auto& texts : cases) {
        const Generated kept = keeping(texts);
        std::vector<std::u16string> consumed = texts;
        const Generated released = releasing(consumed);
        ASSERT_FALSE(kept.result.ok);
        EXPECT_FALSE(released.result.ok);
        EXPECT_EQ(released.result.error.page, kept.result.error.page);
        EXPECT_EQ(released.result.error.line, kept.result.error.line);
        EXPECT_EQ(released.result.error.column, kept.result.error.column);
        EXPECT_EQ(released.result.error.message, kept.result.error.message);
        EXPECT_EQ(released.result.commandLine, kept.result.commandLine);
        EXPECT_FALSE(released.result.commandLine.empty());
        EXPECT_EQ(released.result.character, kept.result.character);
        EXPECT_EQ(released.result.lastPage, kept.result.lastPage);
    }
}

} // namespace
} // namespace velmora
