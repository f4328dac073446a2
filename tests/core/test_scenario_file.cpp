// The scenario file format in memory: the exact bytes written, what the
// reader accepts, and every fault with the line it names.
#include "core/diagnostic_place.h"
#include "core/files/scenario_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text/cp932.h"
#include "core/text/text.h"

namespace velmora {
namespace {

using namespace std::literals;

// Pins the scenario format in memory by comparing exact bytes and structures. Small helpers encode
// expected text in code page 932, write a ScenarioData to bytes and read bytes back, and a
// comparison reports differences by page. The table-driven tests then send accepted input, broken
// files and unwritable data through the reader and writer, and check the Diagnostic that comes
// back. Accepted and broken files go through both the whole-file reader and the page-by-page one,
// which must agree.
std::string sjis(std::u16string_view text)
{
    std::string out;
    EXPECT_TRUE(encodeCp932(text, out));
    return out;
}

std::string written(const ScenarioData& data)
{
    std::string out;
    Diagnostic error;
    EXPECT_TRUE(writeScenario(data, out, &error)) << toUtf8(error.message);
    return out;
}

ScenarioData readBack(std::string_view bytes)
{
    Diagnostic error;
    auto data = readScenario(bytes, &error);
    EXPECT_TRUE(data.has_value()) << toUtf8(error.message);
    // A failed read yields an empty ScenarioData instead of dereferencing an empty optional, so
    // the test goes on and the failure shows the reader's message.
    return data.value_or(ScenarioData{});
}

// The size checks are fatal because the loop indexes both sides by the expected size; a failed
// ASSERT leaves this helper, not the calling test. Strings are compared as UTF-8 so that a
// mismatch prints readable text.
void expectSame(const ScenarioData& actual, const ScenarioData& expected)
{
    ASSERT_EQ(actual.entries.size(), expected.entries.size());
    ASSERT_EQ(actual.texts.size(), expected.texts.size());
    for (std::size_t k = 0; k < expected.entries.size(); ++k) {
        EXPECT_EQ(toUtf8(actual.entries[k]), toUtf8(expected.entries[k])) << "entry of page " << k + 1;
        EXPECT_EQ(toUtf8(actual.texts[k]), toUtf8(expected.texts[k])) << "text of page " << k + 1;
    }
}

TEST(ScenarioFile, TwoPageExampleIsWrittenByteForByte)
{
    const ScenarioData data{{u"1:序章", u"2:"}, {u"こんにちは\r\n***一時停止***\r\n", u""}};
    // A line break inside a text stays within its quotes, so the closing quote of page 1 stands on
    // a line of its own. That makes seven LFs: count, first heading, two text lines, that quote,
    // second heading, empty text.
    const std::string expected = "2\r\n"
                                 "\"1:" + sjis(u"序章") + "\"\r\n"
                                 "\"" + sjis(u"こんにちは") + "\r\n"
                                 + sjis(u"***一時停止***") + "\r\n"
                                 "\"\r\n"
                                 "\"2:\"\r\n"
                                 "\"\"\r\n";
    EXPECT_EQ(written(data), expected);
    EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 7);
    expectSame(readBack(expected), data);
}

TEST(ScenarioFile, WriteAppendsToWhatTheStringHolds)
{
    std::string out = "x";
    ASSERT_TRUE(writeScenario(ScenarioData{{u"1:"}, {u"a"}}, out));
    EXPECT_EQ(out, "x1\r\n\"1:\"\r\n\"a\"\r\n");
}

TEST(ScenarioFile, TextsComeBackUnchangedAfterSaving)
{
    const std::vector<std::u16string> texts = {
        u"",
        u"  二つの空白で始まる行\r\n\t タブで始まる行",
        u"コンマ,の,ある,行\r\n,\r\n",
        u"\r\n\r\n空行の後\r\n\r\n",
        u"最後に改行\r\n",
        u"***ページ移動：2***\r\n***選択肢：2***\r\nはい\r\nいいえ\r\n",
        u"ﾊﾝｶｸ ｶﾀｶﾅ と ①②Ⅲ㈱ と \\ と ~ と 'quote'",
        u" ",
    };
    ScenarioData data;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        // Odd k gives a heading with a second colon, such as "2:見出し:コロン付き" for k = 1; even k
        // leaves the bare number and colon.
        data.entries.push_back(decimal(static_cast<long long>(k + 1)) + (k % 2 ? u":見出し:コロン付き" : u":"));
        data.texts.push_back(texts[k]);
    }
    const std::string bytes = written(data);
    expectSame(readBack(bytes), data);
    // A second read and write must give the same bytes, so repeated saves of an unedited scenario
    // don't drift.
    EXPECT_EQ(written(readBack(bytes)), bytes);
}

TEST(ScenarioFile, TheLargestPageCountRoundTrips)
{
    ScenarioData data;
    // 32767 is the highest count the reader takes; 32768 is a fault in a later table. One page in
    // a hundred holds text and the rest are empty.
    for (int k = 1; k <= 32767; ++k) {
        data.entries.push_back(decimal(k) + u":");
        data.texts.push_back(k % 100 ? u"" : u"本文");
    }
    expectSame(readBack(written(data)), data);
}

struct LenientCase {
    const char* what;
    std::string bytes;
    ScenarioData expected;
};

TEST(ScenarioFile, ReaderAcceptsWhatTheFormatAllows)
{
    // Blanks before a field are dropped, but an unquoted text keeps those at its end: "plain
    // text\t" comes back with its tab. Commas separate fields unless they stand inside quotes.
    // Line breaks within a text come back as CR LF whatever the file used, and LF CR counts as two
    // breaks, so "a\n\rb" gives "a\r\n\r\nb".
    const std::vector<LenientCase> cases = {
        {"blanks before fields", "  1\r\n \t\"1:a\"\r\n  \"b\"\r\n", {{u"1:a"}, {u"b"}}},
        {"blanks after a closing quote", "1 \r\n\"1:a\"  \r\n\"b\"\t\r\n", {{u"1:a"}, {u"b"}}},
        {"commas between fields", "1,\"1:a\",\"b,c\"\r\n", {{u"1:a"}, {u"b,c"}}},
        {"unquoted fields", "1\r\n1:a b\r\nplain text\t\r\n", {{u"1:a b"}, {u"plain text\t"}}},
        {"empty lines as empty fields", "1\r\n\r\n\r\n", {{u""}, {u""}}},
        {"quoted and zero-padded count", "\"001\"\r\n\"1:\"\r\n\"\"\r\n", {{u"1:"}, {u""}}},
        {"no final line break", "1\r\n\"1:\"\r\n\"x\"", {{u"1:"}, {u"x"}}},
        {"line breaks after the last page", "1\r\n\"1:\"\r\n\"x\"\r\n\r\n \r\n", {{u"1:"}, {u"x"}}},
        {"lone LF everywhere", "1\n\"1:\"\n\"a\nb\n\"\n", {{u"1:"}, {u"a\r\nb\r\n"}}},
        {"lone CR everywhere", "1\r\"1:\"\r\"a\rb\r\"\r", {{u"1:"}, {u"a\r\nb\r\n"}}},
        {"CR before CR LF", "1\r\n\"1:\"\r\n\"a\r\r\nb\"\r\n", {{u"1:"}, {u"a\r\n\r\nb"}}},
        {"LF CR", "1\r\n\"1:\"\r\n\"a\n\rb\"\r\n", {{u"1:"}, {u"a\r\n\r\nb"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectSame(readBack(c.bytes), c.expected);
        // Page by page, the same pages in order.
        ScenarioData pages;
        std::size_t next = 1;
        Diagnostic error;
        EXPECT_TRUE(readScenarioPages(
            c.bytes,
            [&](std::size_t page, const std::u16string& entry, const std::u16string& text) {
                EXPECT_EQ(page, next++);
                pages.entries.push_back(entry);
                pages.texts.push_back(text);
            },
            &error))
            << toUtf8(error.message);
        expectSame(pages, c.expected);
    }
}

struct FaultCase {
    const char* what;
    std::string bytes;
    int line;
    std::u16string says;
};

TEST(ScenarioFile, EveryFaultNamesItsLine)
{
    const std::vector<FaultCase> cases = {
        {"empty file", "", 1, u"ファイルが空です"},
        {"count missing", "\r\n\"1:\"\r\n\"\"\r\n", 1, u"ページ数がありません"},
        {"blanks only", "   ", 1, u"ページ数がありません"},
        {"count not a number", "abc\r\n", 1, u"ページ数「abc」が数ではありません"},
        {"negative count", "-1\r\n\"1:\"\r\n\"\"\r\n", 1, u"ページ数「-1」が数ではありません"},
        {"fractional count", "1.5\r\n", 1, u"が数ではありません"},
        {"heading where the count belongs", "\"1:abc\"\r\n\"\"\r\n", 1, u"ページ数「1:abc」が数ではありません"},
        {"zero pages", "0\r\n", 1, u"ページ数 0 は範囲外です"},
        {"too many pages", "32768\r\n", 1, u"ページ数 32768 は範囲外です"},
        {"count beyond any integer", "99999999999999999999999\r\n", 1, u"範囲外"},
        {"count only", "2\r\n", 2, u"ファイルが途中で終わっています（ページ 1 の見出しがありません）"},
        {"second page missing", "2\r\n\"1:\"\r\n\"a\"\r\n", 4, u"（ページ 2 の見出しがありません）"},
        {"last text missing", "2\r\n\"1:\"\r\n\"a\r\nb\"\r\n\"2:\"\r\n", 6, u"（ページ 2 の本文がありません）"},
        {"unterminated text", "1\r\n\"1:\"\r\n\"abc\r\ndef\r\n", 3, u"ページ 1 の本文が閉じられていません（終わりの \" がありません）"},
        {"unterminated heading", "1\r\n\"1:Prologue\r\n", 2, u"ページ 1 の見出しが閉じられていません"},
        {"invalid byte in a text", "1\r\n\"1:\"\r\n\"ab\r\nc\x85\x40\"\r\n", 4, u"ページ 1 の本文に、シフト JIS（コードページ 932）として読めないバイト 0x85 があります（ファイルの 16 バイト目）"},
        {"lead byte cut off by the quote", "1\r\n\"1:\x82\"\r\n\"\"\r\n", 2, u"ページ 1 の見出しに、シフト JIS（コードページ 932）として読めないバイト 0x82"},
        {"user-defined lead with trail 0x7F", "1\r\n\"1:\"\r\n\"\xf0\x7f\"\r\n", 3, u"0xF0"},
        {"invalid byte in the count", "\x85\r\n", 1, u"ページ数に、シフト JIS"},
        {"double quote inside a text", "1\r\n\"1:\"\r\n\"He said \"hi\" to me\"\r\n", 3, u"ページ 1 の本文の終わりの \" の後に余計な文字があります"},
        {"lines ended by lone CR and LF", "1\n\"1:\"\r\"a\nb\nc", 3, u"ページ 1 の本文が閉じられていません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Diagnostic error;
        EXPECT_FALSE(readScenario(c.bytes, &error).has_value());
        EXPECT_EQ(error.line, c.line);
        // Read faults leave page at 0, since their line belongs to the file and not to a page;
        // describePlace then words the line alone.
        EXPECT_EQ(error.page, 0);
        // The place is in the fields, worded by describePlace, never in the text.
        EXPECT_EQ(describePlace(error), decimal(c.line) + u"行目");
        EXPECT_EQ(error.message.find(u" 行目: "), std::u16string::npos) << toUtf8(error.message);
        EXPECT_NE(error.message.find(c.says), std::u16string::npos) << toUtf8(error.message);
        // Page by page the read fails alike, even after pages were handed over.
        Diagnostic pageError;
        EXPECT_FALSE(readScenarioPages(c.bytes, [](std::size_t, const auto&, const auto&) {}, &pageError));
        EXPECT_EQ(pageError.line, error.line);
        EXPECT_EQ(pageError.message, error.message);
    }
}

// line counts within the page's text and is 0 for a fault in a heading or in the scenario as a
// whole; page is 0 for the latter. Columns start at 1, endColumn is one past the fault, and both
// count UTF-16 units: an emoji after three characters spans 4 to 6, as it takes two units.
struct RefusalCase {
    const char* what;
    ScenarioData data;
    int page;
    int line;
    int column;
    int endColumn;
    std::u16string says;
};

TEST(ScenarioFile, WriterRefusesWhatTheFormatCannotHold)
{
    const std::vector<RefusalCase> cases = {
        {"double quote in a heading", {{u"1:", u"2:\"引用\""}, {u"", u""}}, 2, 0, 0, 0, u"ページ 2 の見出しに半角の \" があります"},
        {"double quote in a text", {{u"1:"}, {u"一行目\r\nab\"c"}}, 1, 2, 3, 4, u"ページ 1 の 2 行目に半角の \" があります"},
        {"character outside the code page", {{u"1:"}, {u"x\r\n\r\n波—線"}}, 1, 3, 2, 3, u"ページ 1 の 3 行目の文字「—」（U+2014）はシフト JIS"},
        {"yen sign in a heading", {{u"1:\u00A5100"}, {u""}}, 1, 0, 0, 0, u"ページ 1 の見出しの文字「¥」（U+00A5）"},
        {"character beyond the BMP", {{u"1:"}, {u"絵文字\U0001F600"}}, 1, 1, 4, 6, u"「\U0001F600」（U+01F600）"},
        {"lone surrogate", {{u"1:"}, {u"a\xD800"}}, 1, 1, 2, 3, u"ページ 1 の 1 行目の文字（U+D800）"},
        {"the first fault is named", {{u"1:"}, {u"a\u2014\""}}, 1, 1, 2, 3, u"（U+2014）"},
        {"the first fault is named, quote first", {{u"1:"}, {u"\"\u2014"}}, 1, 1, 1, 2, u"半角の \""},
        {"no pages", {{}, {}}, 0, 0, 0, 0, u"ページ数 0 は保存できません"},
        {"entries and texts differ", {{u"1:"}, {u"", u""}}, 0, 0, 0, 0, u"見出しの数と本文の数が合いません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A successful write appends, so a refused one must leave the string as it was, even when
        // the fault comes late: the quote in the second heading follows a page that could be
        // written.
        std::string out = "keep";
        Diagnostic error;
        EXPECT_FALSE(writeScenario(c.data, out, &error));
        EXPECT_EQ(out, "keep");
        EXPECT_EQ(error.page, c.page);
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_EQ(error.endColumn, c.endColumn);
        EXPECT_NE(error.message.find(c.says), std::u16string::npos) << toUtf8(error.message);
    }
}

} // namespace
} // namespace velmora
