// Stored files as Windows reads them: what follows the last page is left
// unread with a notice, and bytes without a standard character come back
// byte for byte through reading and saving.
#include "core/files/scenario_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/checking/checker.h"
#include "core/diagnostic_place.h"
#include "core/text/text.h"

namespace velmora {
namespace {

using namespace std::literals;

struct TrailingCase {
    const char* what;
    std::string bytes;
    std::vector<std::u16string> texts;   // the pages read
    int line;                            // of the notice; 0 for none
    Severity severity;
    std::u16string says;
};

TEST(ScenarioFileTrailing, ContentAfterTheLastPageIsANotice)
{
    const std::vector<TrailingCase> cases = {
        {"line breaks and blanks", "1\r\n\"1:\"\r\n\"a\"\r\n\r\n  \t\r\n", {u"a"}, 0, Severity::Note, u""},
        {"end-of-file mark after the line", "1\r\n\"1:\"\r\n\"a\"\r\n\x1a", {u"a"}, 4, Severity::Note,
         u"最後のページ（ページ 1）の後にファイルの終わりの印（0x1A）があります"},
        {"end-of-file mark right after the quote", "1\r\n\"1:\"\r\n\"a\r\nb\"\x1a", {u"a\r\nb"}, 4, Severity::Note,
         u"ファイルの終わりの印"},
        {"end-of-file mark after an unquoted text", "1\r\n1:\r\nabc\x1a", {u"abc"}, 3, Severity::Note,
         u"ファイルの終わりの印"},
        {"stray lines", "1\r\n\"1:\"\r\n\"a\"\r\nmemo\r\n\x1a", {u"a"}, 4, Severity::Warning,
         u"最後のページ（ページ 1）の後に余計な内容（7 バイト）があります。読み込まず、保存すると消えます。"},
        {"more pages than counted", "1\r\n\"1:\"\r\n\"a\"\r\n\"2:\"\r\n\"b\"\r\n", {u"a"}, 4, Severity::Warning,
         u"ページ数が実際のページより少ないのかもしれません"},
        {"bytes no code page reads", "2\r\n\"1:\"\r\n\"a\"\r\n\"2:\"\r\n\"b\"\r\n\x85\x0d\xff", {u"a", u"b"}, 6,
         Severity::Warning, u"（3 バイト）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Diagnostic error;
        Diagnostics notices{Diagnostic{}};   // anything held before is replaced
        const auto data = readScenario(c.bytes, &error, &notices);
        ASSERT_TRUE(data.has_value()) << toUtf8(error.message);
        EXPECT_EQ(data->texts, c.texts);
        if (c.line == 0) {
            EXPECT_TRUE(notices.empty());
            continue;
        }
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].page, 0);
        EXPECT_EQ(notices[0].line, c.line);
        EXPECT_EQ(notices[0].severity, c.severity);
        EXPECT_NE(notices[0].message.find(c.says), std::u16string::npos) << toUtf8(notices[0].message);
        // The place is in the fields only, worded by the one function.
        EXPECT_TRUE(notices[0].message.starts_with(u"最後のページ")) << toUtf8(notices[0].message);
        EXPECT_EQ(describePlace(notices[0]), decimal(c.line) + u"行目");
        // Saving writes exactly the pages read.
        std::string saved;
        ASSERT_TRUE(writeScenario(*data, saved));
        Diagnostics again;
        ASSERT_TRUE(readScenario(saved, nullptr, &again).has_value());
        EXPECT_TRUE(again.empty());
    }
}

TEST(ScenarioFileTrailing, FaultsInsideThePagesStayErrors)
{
    // A quote inside the last text is still refused, not cut off as trailing content.
    Diagnostic error;
    Diagnostics notices;
    EXPECT_FALSE(readScenario("1\r\n\"1:\"\r\n\"He said \"hi\"\r\n", &error, &notices).has_value());
    EXPECT_NE(error.message.find(u"の終わりの \" の後に余計な文字があります"), std::u16string::npos);
    EXPECT_TRUE(notices.empty());
    // The end-of-file mark ends only the last field.
    EXPECT_FALSE(readScenario("2\r\n\"1:\"\r\n\"a\"\x1a\r\n\"2:\"\r\n\"b\"\r\n", &error).has_value());
    EXPECT_EQ(error.line, 3);
}

// Every class of byte that Windows reads without a standard character, in a
// heading and in a text, with the user-defined codes whose trail byte is a
// backslash or a double quote's neighbour.
std::string everyPrivateUseClass()
{
    return "2\r\n"
           "\"1:\x80\xa0\xfd\xfe\xff\"\r\n"
           "\"\x80|\xa0|\xfd|\xfe|\xff\r\n\xf0\x40\xf0\x5c\xf0\x7e\xf0\x80\xf0\xfc\xf5\x9f\xf9\x40\xf9\xfc\"\r\n"
           "\"2:\xf0\x40\"\r\n"
           "\"\x82\xa0\xf9\xfc\x82\xa2\"\r\n"s;
}

TEST(ScenarioFileWindowsBytes, EveryClassRoundTripsByteForByte)
{
    const std::string bytes = everyPrivateUseClass();
    Diagnostic error;
    const auto data = readScenario(bytes, &error);
    ASSERT_TRUE(data.has_value()) << toUtf8(error.message);
    EXPECT_EQ(data->entries[0], u"1:\u0080\uF8F0\uF8F1\uF8F2\uF8F3");
    EXPECT_EQ(data->texts[0], u"\u0080|\uF8F0|\uF8F1|\uF8F2|\uF8F3\r\n"
                              u"\uE000\uE01C\uE03E\uE03F\uE0BB\uE40A\uE69C\uE757");
    EXPECT_EQ(data->texts[1], u"あ\uE757い");
    std::string saved;
    ASSERT_TRUE(writeScenario(*data, saved, &error)) << toUtf8(error.message);
    EXPECT_EQ(saved, bytes);
}

TEST(ScenarioFileWindowsBytes, TheCheckerTakesThemAsWritable)
{
    const auto data = readScenario(everyPrivateUseClass());
    ASSERT_TRUE(data.has_value());
    std::vector<std::u16string> pageTexts{u""};
    pageTexts.insert(pageTexts.end(), data->texts.begin(), data->texts.end());
    for (const auto& finding : checkScenarioFindings(pageTexts, data->entries))
        EXPECT_NE(finding.diagnostic.severity, Severity::Error) << toUtf8(finding.diagnostic.message);
}

} // namespace
} // namespace velmora
