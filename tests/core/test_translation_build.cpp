// The scenario in another language: translations in place where they are
// active, refused where they would change the statement or the code page
// cannot hold them.
#include <gtest/gtest.h>

#include "core/text/text.h"
#include "core/translation/po_reader.h"
#include "core/translation/translated_scenario.h"

namespace velmora::translation {
namespace {

po::Catalog catalog(std::string_view text)
{
    // A parse error is reported with EXPECT, as ASSERT can't be used in a function that returns a
    // value. The empty catalog then lets the caller run on.
    auto read = po::readCatalog(text);
    EXPECT_TRUE(read.catalog) << toUtf8(read.errorMessage);
    return read.catalog.value_or(po::Catalog{});
}

TEST(TranslatedScenario, ActiveTranslationsReplaceTheirStringsEverywhere)
{
    // Index 0 is an unused slot, so indexes equal page numbers, in the result as well.
    const std::vector<std::u16string> pages = {
        u"",
        u"***タイトル：旅***\r\nはい。\r\n***条件開始：(D.1=1)***\r\nはい。\r\n要確認の行\r\n訳のない行\r\n\r\n***条件終了***",
        u"はい。\r\n古い行\r\n旅",
    };
    const auto translated = translateScenario(pages, catalog(R"(
msgctxt "タイトル"
msgid "旅"
msgstr "Journey"

msgid "はい。"
msgstr "He said \"yes\" \\o/"

#, fuzzy
msgid "要確認の行"
msgstr "A fuzzy line"

msgid "訳のない行"
msgstr ""

#~ msgid "古い行"
#~ msgstr "An obsolete line"
)"));
    ASSERT_TRUE(translated.errors.empty());
    ASSERT_EQ(translated.pageTexts.size(), 3u);
    EXPECT_EQ(translated.pageTexts[1],
              u"***タイトル：Journey***\r\nHe said \"yes\" \\o/\r\n***条件開始：(D.1=1)***\r\nHe said \"yes\" \\o/\r\n"
              u"要確認の行\r\n訳のない行\r\n\r\n***条件終了***");
    // The title's translation is no text line's, and obsolete ones are not used.
    EXPECT_EQ(translated.pageTexts[2], u"He said \"yes\" \\o/\r\n古い行\r\n旅");
    // Occurrences are counted, not messages: the title once and はい。 three times make 4. The 3
    // untranslated are the line with an empty translation, the one whose message is obsolete, and
    // 旅 as a text line. The empty line and the condition commands count nowhere.
    EXPECT_EQ(translated.counts.translated, 4);
    EXPECT_EQ(translated.counts.fuzzy, 1);
    EXPECT_EQ(translated.counts.untranslated, 3);
}

TEST(TranslatedScenario, WhatWouldChangeTheStatementIsFoundWhereItStands)
{
    struct Case {
        std::u16string translation;
        StringKind kind;
        std::optional<std::size_t> offset;   // nothing: the statement stays as it is
    };
    // The two kinds have opposite rules for quotes. In a text line a bare quote gets its backslash
    // when written, so one that already has a backslash would end up bare again; a title is
    // already source text, so there the bare quote ends the string. Stars matter at the very start
    // of a text line, where they would make it a command, but not inside a title. The NUL row
    // gives its length, or the string would stop before the NUL.
    const std::vector<Case> cases = {
        {u"plain text, with: colons", StringKind::TextLine, std::nullopt},
        {u"a \"quoted\" word", StringKind::TextLine, std::nullopt},   // written as \"
        {u"C:\\games\\saves", StringKind::TextLine, std::nullopt},    // kept as typed, as in source text
        {u"two\\\\", StringKind::TextLine, std::nullopt},             // an escaped backslash closes nothing
        {u"ends in \\", StringKind::TextLine, 8},
        {u"a \\\"b", StringKind::TextLine, 2},
        {u"line\nbreak", StringKind::TextLine, 4},
        {u"cr\r", StringKind::TextLine, 2},
        {std::u16string(u"nul\0x", 5), StringKind::TextLine, 3},
        {u"***一時停止***", StringKind::TextLine, 0},
        {u" ***not a command***", StringKind::TextLine, std::nullopt},
        {u"***Chapter***", StringKind::Title, std::nullopt},
        {u"say \"hi\"", StringKind::Title, 4},
        {u"say \\\"hi", StringKind::Title, std::nullopt},   // \" is a quote inside the string
        {u"title\\", StringKind::Title, 5},
    };
    for (const auto& c : cases) {
        // The offset counts from 0 within the translation and points at the first character of the
        // trouble, such as the backslash at 8 in the row with "ends in".
        const auto found = statementBreak(c.translation, c.kind);
        ASSERT_EQ(found.has_value(), c.offset.has_value()) << toUtf8(c.translation);
        if (found) {
            EXPECT_EQ(found->offset, *c.offset) << toUtf8(c.translation);
            EXPECT_FALSE(found->message.empty());
        }
    }
}

TEST(TranslatedScenario, RefusedTranslationsNameTheirPageLineAndCharacter)
{
    const std::vector<std::u16string> pages = {u"", u"一\r\n***タイトル：題***", u"\r\n二\r\n一"};
    const auto translated = translateScenario(pages, catalog(R"(
msgid "一"
msgstr "Cafe ok, but 😀 not"

msgctxt "タイトル"
msgid "題"
msgstr "Title\"quote"

msgid "二"
msgstr "broken\\"
)"));
    // One refused translation is enough to withhold the text of all pages, so no half-translated
    // scenario comes out.
    EXPECT_TRUE(translated.pageTexts.empty());
    struct Want {
        int page, line, column, endColumn;
        std::u16string_view says;
    };
    // Columns count UTF-16 units from 1 in the translated line, and endColumn is one past the end.
    // The emoji follows 13 characters and takes two units: 14 to 16. The title's quote is at 14
    // because ***タイトル： takes 8 columns and Title 5. 一 is reported at both its places, in page and
    // line order.
    const std::vector<Want> wants = {
        {1, 1, 14, 16, u"U+01F600"},
        {1, 2, 14, 15, u"タイトル"},
        {2, 2, 7, 8, u"終わりの"},
        {2, 3, 14, 16, u"U+01F600"},
    };
    // Stops here on a different count, since the loop indexes errors by the length of wants.
    ASSERT_EQ(translated.errors.size(), wants.size());
    for (std::size_t i = 0; i < wants.size(); ++i) {
        const auto& e = translated.errors[i];
        EXPECT_EQ(e.page, wants[i].page) << i;
        EXPECT_EQ(e.line, wants[i].line) << i;
        EXPECT_EQ(e.column, wants[i].column) << i;
        EXPECT_EQ(e.endColumn, wants[i].endColumn) << i;
        EXPECT_NE(e.message.find(wants[i].says), std::u16string::npos) << toUtf8(e.message);
    }
}

} // namespace
} // namespace velmora::translation
