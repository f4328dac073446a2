// velmora-cli check --translation: planted lines too wide for the screen at
// the font in force, characters the code page cannot hold and text that would
// change its statement are found at their pages and lines.
#include <gtest/gtest.h>

#include "cli_runner.h"

namespace velmora {
namespace {

using testing::scenarioBytes;
using testing::writeBytes;

using TranslationCheckTest = testing::CliScratchTest;

std::string ascii(std::size_t n) { return std::string(n, 'w'); }

TEST_F(TranslationCheckTest, PlantedProblemsAreFoundWhereTheyStand)
{
    // The engine prints each byte half the font size wide, from 10 pixels
    // in: at size 12, 105 letters end at the screen's edge and 106 cross it.
    writeBytes(dir_ / "game.ssf", scenarioBytes({
        u"ぴったり\r\nはみ出す\r\n***フォント：ＭＳ 明朝；24；太字***\r\n大きな字\r\n***一時停止***\r\n***ページ移動：2***",
        u"次のページも大きい\r\n書けない字\r\n文が変わる\r\n要確認\r\n***フォント：ＭＳ 明朝；12；ノーマル***\r\n小さく戻る",
    }));
    writeBytes(dir_ / "en.po",
               "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
               "msgid \"ぴったり\"\nmsgstr \"" + ascii(105) + "\"\n\n"
               "msgid \"はみ出す\"\nmsgstr \"" + ascii(106) + "\"\n\n"
               "msgid \"大きな字\"\nmsgstr \"" + ascii(52) + "\"\n\n"
               "msgid \"次のページも大きい\"\nmsgstr \"" + ascii(53) + "\"\n\n"
               "msgid \"書けない字\"\nmsgstr \"na\xC3\xAFve\"\n\n"
               "msgid \"文が変わる\"\nmsgstr \"ends in \\\\\"\n\n"
               "#, fuzzy\nmsgid \"要確認\"\nmsgstr \"To check\"\n\n"
               "msgid \"小さく戻る\"\nmsgstr \"" + ascii(105) + "\"\n\n"
               "msgid \"もうない行\"\nmsgstr \"A line gone\"\n");
    const auto r = run({"check", "game.ssf", "--translation", "en.po", "--json"});
    EXPECT_EQ(r.exitCode, 1) << r.err;   // errors among the findings
    EXPECT_EQ(r.err, "velmora-cli: en.po: 行の数: 翻訳済み 7、要確認 1、未翻訳 0\n");
    const std::vector<std::string> wanted = {
        R"("rule": "translation-too-wide", "severity": "warning", "page": 1, "line": 2, "column": 0, "endColumn": 0)",
        R"("rule": "translation-too-wide", "severity": "warning", "page": 2, "line": 1, "column": 0, "endColumn": 0)",
        R"("rule": "translation-unencodable", "severity": "error", "page": 2, "line": 2, "column": 3, "endColumn": 4)",
        R"("rule": "translation-changes-statement", "severity": "error", "page": 2, "line": 3, "column": 9, "endColumn": 10)",
        R"("rule": "translation-fuzzy", "severity": "note", "page": 2, "line": 4, "column": 0, "endColumn": 0)",
        R"("rule": "translation-stale", "severity": "warning", "page": 0, "line": 0, "column": 0, "endColumn": 0)",
    };
    std::size_t from = 0;
    for (const auto& want : wanted) {
        const auto at = r.out.find(want, from);
        EXPECT_NE(at, std::string::npos) << want << "\n" << r.out;
        if (at != std::string::npos)
            from = at;
    }
    EXPECT_EQ(testing::lineCount(r.out), static_cast<int>(wanted.size()) + 2) << r.out;   // "[" and "]"
    EXPECT_NE(r.out.find("U+00EF"), std::string::npos);
    EXPECT_NE(r.out.find("PO ファイルの 29 行目の訳「もうない行」"), std::string::npos) << r.out;

    // Without --json: one line each, placed like every other finding.
    const auto lines = run({"check", "game.ssf", "--translation", "en.po"});
    EXPECT_NE(lines.out.find("game.ssf: 1ページ 2行目: 警告: 訳の幅が 636 ピクセルあり"), std::string::npos) << lines.out;
    EXPECT_NE(lines.out.find("game.ssf: 2ページ 1行目: 警告: 訳の幅が 636 ピクセルあり"), std::string::npos) << lines.out;
    EXPECT_NE(lines.out.find("（文字の大きさ 24）"), std::string::npos) << lines.out;
}

TEST_F(TranslationCheckTest, APoFileThatCannotBeReadStopsTheCheck)
{
    writeBytes(dir_ / "game.ssf", scenarioBytes({u"本文"}));
    writeBytes(dir_ / "en.po", "msgid \"本文\"\n");
    const auto r = run({"check", "game.ssf", "--translation", "en.po"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("en.po: 1行目"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
}

} // namespace
} // namespace velmora
