// PO catalogs: what the writer writes reads back as it was, and the reader
// takes what gettext's tools and PO editors write.
#include <gtest/gtest.h>

#include "core/text/text.h"
#include "core/translation/po_reader.h"
#include "core/translation/po_writer.h"

namespace velmora::po {
namespace {

// Feeds PO text to readCatalog and compares the resulting catalogs, entry lists or error lines
// with expected ones. One test starts from entries built in memory, passes them through
// writeCatalog and back; the others start from literal PO bytes or set header fields directly.
// Tests of readable input go through a helper that reports a refusal with its line and message,
// while the table of malformed inputs calls the reader itself, since there a missing catalog is
// the expected outcome.
Catalog read(std::string_view bytes)
{
    auto result = readCatalog(bytes);
    EXPECT_TRUE(result.catalog) << result.errorLine << ": " << toUtf8(result.errorMessage);
    // The expectation above does not stop the test, so a refused input continues here with an
    // empty catalog instead of dereferencing an empty optional.
    return result.catalog.value_or(Catalog{});
}

// Zeroes the line numbers that reading fills in. A catalog built in memory has no such positions,
// so without this step the comparison of a read catalog with its source would differ in fileLine
// alone. The header is optional and is skipped when absent.
void forgetLines(Catalog& catalog)
{
    if (catalog.header)
        catalog.header->fileLine = 0;
    for (auto& entry : catalog.entries)
        entry.fileLine = 0;
}

TEST(PoCatalog, EverythingTheWriterWritesReadsBack)
{
    Catalog catalog;
    catalog.setHeaderField(u"Project-Id-Version", u"a.ssf");
    catalog.setHeaderField(u"Content-Type", u"text/plain; charset=UTF-8");
    Entry plain;
    plain.references = {u"1:2", u"3:4"};
    plain.id = u"「おはよう」と言った。";
    plain.setTranslation(u"\"Good morning,\" she said.");
    Entry tricky;
    // The leading blank belongs to the comment text, and the second comment is an empty line; both
    // have to survive the trip.
    tricky.comments = {u" translator's note", u""};
    tricky.extracted = {u"from the scenario"};
    tricky.flags = {"fuzzy", "no-c-format"};
    tricky.previousContext = u"タイトル";
    tricky.previousId = u"old\\text";
    tricky.context = u"タイトル";
    // Tab, quote, backslash, carriage return and bell stand here as real characters, so the writer
    // has to escape them and the reader has to undo that.
    tricky.id = u"tab\there, quote \" backslash \\ cr\r bell\a";
    // One line break lies inside the text and one ends it, so a lost final break would show up in
    // the comparison.
    tricky.setTranslation(u"line one\nline two\n");
    Entry plural;
    plural.id = u"one file";
    plural.idPlural = u"%d files";
    plural.translations = {u"ein", u"viele"};
    Entry gone;
    // An obsolete entry that also has a previous id needs both markings at once, the form spelled
    // "#~|" in the gettext test below.
    gone.obsolete = true;
    gone.flags = {"fuzzy"};
    gone.previousId = u"older";
    gone.id = u"消えた行";
    gone.setTranslation(u"a gone line");
    Entry surrogate;
    // The first character lies outside the BMP and takes two UTF-16 code units, so three
    // characters make four units. A conversion that treats the halves separately would break it.
    surrogate.id = u"𠮷野家";
    surrogate.setTranslation(u"");
    catalog.entries = {plain, tricky, plural, gone, surrogate};

    auto back = read(writeCatalog(catalog));
    forgetLines(back);
    EXPECT_EQ(back, catalog);
    // Writing the reread catalog must give the same bytes, so loading and saving again leaves a
    // file unchanged.
    EXPECT_EQ(writeCatalog(back), writeCatalog(catalog));
}

TEST(PoCatalog, ReadsWhatGettextToolsWrite)
{
    // Wrapped strings, CR LF line ends, a byte-order mark, previous source of
    // an obsolete message, flags on two lines, a header field without a blank.
    const std::string text =
        "\xEF\xBB\xBF# header comment\r\n"
        "msgid \"\"\r\n"
        "msgstr \"\"\r\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\r\n"
        "\"Language:ja\\n\"\r\n"
        "\r\n"
        "#. extracted\r\n"
        "#: 1:1\r\n"
        "#: 2:1 3:10\r\n"
        "#, fuzzy\r\n"
        "#, c-format\r\n"
        "#| msgid \"\"\r\n"
        "#| \"prev\"\r\n"
        "msgid \"\"\r\n"
        "\"a long line that \"\r\n"
        "\"msgcat wrapped\"\r\n"
        "msgstr \"\\x41\\102\"\r\n"
        "\r\n"
        "#, fuzzy\r\n"
        "#~| msgid \"older\"\r\n"
        "#~ msgid \"gone\"\r\n"
        "#~ msgstr \"\"\r\n"
        "#~ \"weg\"\r\n";
    const auto catalog = read(text);
    ASSERT_TRUE(catalog.header);
    EXPECT_EQ(catalog.header->comments, std::vector<std::u16string>{u" header comment"});
    EXPECT_EQ(catalog.headerField(u"Language"), u"ja");
    ASSERT_EQ(catalog.entries.size(), 2u);
    const auto& first = catalog.entries[0];
    EXPECT_EQ(first.id, u"a long line that msgcat wrapped");
    // Both escapes are numeric: hexadecimal 41 is 65, "A", and octal 102 is 66, "B".
    EXPECT_EQ(first.translation(), u"AB");
    // References from two "#:" lines, the second holding two of them, end up in one list in file
    // order.
    EXPECT_EQ(first.references, (std::vector<std::u16string>{u"1:1", u"2:1", u"3:10"}));
    EXPECT_EQ(first.flags, (std::vector<std::string>{"fuzzy", "c-format"}));
    EXPECT_EQ(first.previousId, u"prev");
    EXPECT_EQ(first.extracted, std::vector<std::u16string>{u"extracted"});
    EXPECT_EQ(first.fileLine, 14);
    const auto& second = catalog.entries[1];
    EXPECT_TRUE(second.obsolete);
    EXPECT_TRUE(second.fuzzy());
    EXPECT_EQ(second.previousId, u"older");
    EXPECT_EQ(second.translation(), u"weg");
    EXPECT_FALSE(second.active());
}

TEST(PoCatalog, RefusesWhatItCannotReadWithTheLine)
{
    struct Case {
        std::string text;
        int line;
    };
    const std::vector<Case> cases = {
        {"msgid \"a\"\n", 1},                                  // no msgstr
        {"msgid \"a\"\nmsgstr \"b\n", 2},                       // unclosed string
        {"msgid \"a\"\nmsgstr \"b\" x\n", 2},                   // text after the string
        {"msgid \"a\\q\"\nmsgstr \"\"\n", 1},                   // unknown escape
        {"\"orphan\"\nmsgid \"a\"\nmsgstr \"\"\n", 1},          // continuation of nothing
        {"msgstr \"b\"\n", 1},                                 // msgstr before msgid
        {"msgid \"a\"\nmsgstr \"\"\n\nmsgid \"a\"\nmsgstr \"\"\n", 4},   // a second message of one key
        {"msgid \"a\"\nmsgstr[1] \"\"\n", 2},                   // plural forms out of order
        {"msgid \"a\"\nmsgfoo \"\"\n", 2},                      // unknown keyword
        {"msgid \"a\"\nmsgstr \"\xFF\"\n", 2},                  // not UTF-8
        {"msgid \"a\"\nmsgstr \"\\377\"\n", 2},                 // an escaped byte that is no UTF-8
        {"msgctxt \"c\"\n", 2},                                // context without a message
        {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=EUC-JP\\n\"\n", 1},   // another code page
    };
    for (const auto& c : cases) {
        const auto result = readCatalog(c.text);
        EXPECT_FALSE(result.catalog) << c.text;
        EXPECT_EQ(result.errorLine, c.line) << c.text;
        EXPECT_FALSE(result.errorMessage.empty()) << c.text;
    }
}

// Duplicates are judged by more than the id: the live "a", the obsolete "a" and the "a" with a
// context count as three different messages, while two live ones without context are refused in
// the table above.
TEST(PoCatalog, TheSameIdMayStandOnceLiveAndOnceObsolete)
{
    const auto catalog = read("msgid \"a\"\nmsgstr \"x\"\n\n#~ msgid \"a\"\n#~ msgstr \"y\"\n"
                              "\nmsgctxt \"タイトル\"\nmsgid \"a\"\nmsgstr \"z\"\n");
    EXPECT_EQ(catalog.entries.size(), 3u);
}

TEST(PoCatalog, HeaderFieldsAreSetInPlace)
{
    Catalog catalog;
    catalog.setHeaderField(u"Language", u"en");
    catalog.setHeaderField(u"MIME-Version", u"1.0");
    catalog.setHeaderField(u"Language", u"zh_TW");
    // Setting Language a second time replaces its value where it stands, so it stays ahead of
    // MIME-Version and is not appended again.
    EXPECT_EQ(catalog.header->translation(), u"Language: zh_TW\nMIME-Version: 1.0\n");
    EXPECT_EQ(catalog.headerField(u"Language"), u"zh_TW");
    // "Lang" is only the beginning of a field name; the lookup needs the whole name.
    EXPECT_FALSE(catalog.headerField(u"Lang"));
}

} // namespace
} // namespace velmora::po
