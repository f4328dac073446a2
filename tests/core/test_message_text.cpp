// Messages are one bounded line that no terminal acts on.
#include <gtest/gtest.h>

#include "core/text/message_text.h"
#include "core/files/scenario_file.h"
#include "core/text/text.h"

using velmora::MaxMessageCharacters;
using velmora::oneLineMessage;
using velmora::shownInput;

namespace {

std::size_t characters(std::u16string_view text)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++n)
        if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size())
            ++i;
    return n;
}

bool hasControl(std::u16string_view text)
{
    for (char16_t c : text)
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            return true;
    return false;
}

} // namespace

TEST(MessageText, ControlCharactersAreShownAsEscapes)
{
    struct Case {
        std::u16string in, out;
    };
    for (const Case& c : {Case{u"a\x1b]0;title\x07z", u"a\\x1B]0;title\\x07z"},
                          Case{u"line\r\nnext", u"line\\x0D\\x0Anext"},
                          Case{u"tab\there", u"tab\\x09here"},
                          Case{u"\u009b2J", u"\\x9B2J"},
                          Case{u"ページ「１」", u"ページ「１」"}}) {
        EXPECT_EQ(shownInput(c.in, 100), c.out) << velmora::toUtf8(c.in);
        EXPECT_EQ(oneLineMessage(c.in), c.out) << velmora::toUtf8(c.in);
    }
}

TEST(MessageText, LongInputIsCutWithAnEllipsis)
{
    EXPECT_EQ(shownInput(u"0123456789", 4), u"0123…");
    EXPECT_EQ(shownInput(u"0123", 4), u"0123");
    // An escape is never cut in half, and counts as the four it shows.
    EXPECT_EQ(shownInput(u"ab\x1b", 4), u"ab…");
    // A character outside the BMP is one character and stays whole.
    EXPECT_EQ(shownInput(u"a\U0001F600b", 2), u"a\U0001F600…");
}

TEST(MessageText, EveryMessageFitsTheBound)
{
    for (std::size_t length : {std::size_t{0}, std::size_t{299}, std::size_t{300}, std::size_t{301}, std::size_t{100000}}) {
        for (char16_t fill : {u'あ', u'\x1b'}) {
            const auto message = oneLineMessage(std::u16string(length, fill));
            EXPECT_LE(characters(message), MaxMessageCharacters) << length;
            EXPECT_FALSE(hasControl(message));
            if (length > MaxMessageCharacters) {
                EXPECT_TRUE(message.ends_with(u"…"));
            }
        }
    }
    const std::string utf8 = velmora::oneLineMessageUtf8(std::string(1 << 20, '\a'));
    EXPECT_LE(characters(velmora::fromUtf8(utf8)), MaxMessageCharacters);
    EXPECT_EQ(utf8.find('\a'), std::string::npos);
}

// A count line of a million digits with terminal escapes in it: the message
// quotes a short head of it, escaped, and still says what is wrong.
TEST(MessageText, TheScenarioReaderQuotesABadCountShortly)
{
    std::string bytes = "\x1b]0;pwned\x07" + std::string(1'000'000, '7') + "\x1b[2J\r\n\"1:\"\r\n\"a\"\r\n";
    velmora::Diagnostic error;
    EXPECT_FALSE(velmora::readScenario(bytes, &error).has_value());
    EXPECT_FALSE(hasControl(error.message));
    EXPECT_LE(characters(error.message), 200u);
    EXPECT_NE(error.message.find(u"「\\x1B]0;pwned\\x07"), std::u16string::npos) << velmora::toUtf8(error.message);
    EXPECT_NE(error.message.find(u"…」が数ではありません"), std::u16string::npos) << velmora::toUtf8(error.message);
}
