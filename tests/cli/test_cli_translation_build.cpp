// velmora-cli build --translation: the script it writes holds the
// translations where the PO file has them and the source elsewhere; a
// translation the script cannot take stops the build and names its place.
#include <gtest/gtest.h>

#include <sstream>

#include "cli_runner.h"
#include "core/text/cp932.h"
#include "generator/generator.h"

namespace velmora {
namespace {

using testing::readBytes;
using testing::scenarioBytes;
using testing::writeBytes;

using TranslationBuildTest = testing::CliScratchTest;

// Builds a script from a scenario and a PO file and compares it byte for byte with the one the
// generator makes directly from pages already holding the translations. scriptOf produces that
// reference, and cp932 the bytes of expected Japanese lines, because the written script is in that
// code page. The second test puts an old script in place first, so that a refused translation can
// be seen to leave it untouched.
std::string scriptOf(std::vector<std::u16string> pages)
{
    // Pages are counted from 1 by index: with an empty string at 0, the caller's first page
    // becomes page 1.
    pages.insert(pages.begin(), u"");
    std::ostringstream out;
    EXPECT_TRUE(generateScript(pages, out).ok);
    return out.str();
}

std::string cp932(std::u16string_view text)
{
    std::string bytes;
    EXPECT_TRUE(encodeCp932(text, bytes));
    return bytes;
}

TEST_F(TranslationBuildTest, TheScriptHoldsTheTranslationsWrittenAsSourceTextIs)
{
    writeBytes(dir_ / "game.ssf", scenarioBytes({
        u"***タイトル：旅立ち***\r\n「はい」と言った。\r\n***条件開始：(D.1=1)***\r\n「はい」と言った。\r\n書きかけの行\r\n***条件終了***",
        u"訳のない行\r\n「はい」と言った。\r\n***ページ移動：1***",
    }));
    writeBytes(dir_ / "en.po", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                               "msgctxt \"タイトル\"\nmsgid \"旅立ち\"\nmsgstr \"Departure\"\n\n"
                               "msgid \"「はい」と言った。\"\nmsgstr \"\\\"Yes,\\\" she said: C:\\\\saves\"\n\n"
                               "#, fuzzy\nmsgid \"書きかけの行\"\nmsgstr \"Half done\"\n");
    const auto r = run({"build", "game.ssf", "--translation", "en.po", "-o", "en.as"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Lines are counted, not PO entries: 「はい」と言った。 stands in three places and the title in one, so
    // two entries give 4 translated.
    EXPECT_EQ(r.err, "velmora-cli: en.po: 行の数: 翻訳済み 4、要確認 1、未翻訳 1 (要確認と未翻訳の行は原文のまま)\n");
    const auto script = readBytes(dir_ / "en.as");
    // Exactly the script of the scenario written in English by hand.
    EXPECT_EQ(script, scriptOf({
        u"***タイトル：Departure***\r\n\"Yes,\" she said: C:\\saves\r\n***条件開始：(D.1=1)***\r\n"
        u"\"Yes,\" she said: C:\\saves\r\n書きかけの行\r\n***条件終了***",
        u"訳のない行\r\n\"Yes,\" she said: C:\\saves\r\n***ページ移動：1***",
    }));
    EXPECT_NE(script.find("        title \"Departure\"\r\n"), std::string::npos);
    // The PO escapes are undone first, then the quotes are escaped again for the script's string,
    // while the backslash in C:\saves stays single.
    EXPECT_NE(script.find("        If (D.1=1) :Print \"\\\"Yes,\\\" she said: C:\\saves\"\r\n"), std::string::npos);
    EXPECT_NE(script.find(cp932(u"        If (D.1=1) :Print \"書きかけの行\"\r\n")), std::string::npos);   // fuzzy: the source
    EXPECT_NE(script.find(cp932(u"        Print \"訳のない行\"\r\n")), std::string::npos);
}

TEST_F(TranslationBuildTest, ATranslationTheScriptCannotTakeWritesNoScript)
{
    writeBytes(dir_ / "game.ssf", scenarioBytes({u"一行目\r\n二行目", u"***タイトル：題***\r\n二行目"}));
    writeBytes(dir_ / "en.as", "the old script");
    writeBytes(dir_ / "en.po", "msgid \"二行目\"\nmsgstr \"Line 😀 two\"\n\n"
                               "msgctxt \"タイトル\"\nmsgid \"題\"\nmsgstr \"Say \\\"hi\\\"\"\n");
    const auto r = run({"build", "game.ssf", "--translation", "en.po", "-o", "en.as"});
    EXPECT_EQ(r.exitCode, 1);
    // The column counts in the translated line: "Line " takes 5 characters, so the 😀 is the 6th.
    EXPECT_NE(r.err.find("velmora-cli: en.po: 1ページ 2行目 6文字目: 訳の文字「😀」(U+01F600)"), std::string::npos) << r.err;
    // For a title the count runs over the whole statement: ***タイトル： is 8 characters and Say with
    // its space 4, so the first quote is the 13th.
    EXPECT_NE(r.err.find("velmora-cli: en.po: 2ページ 1行目 13文字目: タイトルの訳の半角の「\"」"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("velmora-cli: en.po: 2ページ 2行目 6文字目: 訳の文字「😀」"), std::string::npos) << r.err;
    EXPECT_EQ(testing::lineCount(r.err), 4) << r.err;
    EXPECT_EQ(readBytes(dir_ / "en.as"), "the old script");
    // A refused build must not leave a partly written file beside the target either.
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".en.as")) << entry.path();

    const auto missing = run({"build", "game.ssf", "--translation", "none.po", "-o", "en.as"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("none.po"), std::string::npos) << missing.err;
    EXPECT_EQ(readBytes(dir_ / "en.as"), "the old script");
    EXPECT_EQ(run({"build", "game.ssf", "--translation"}).exitCode, 2);
}

} // namespace
} // namespace velmora
