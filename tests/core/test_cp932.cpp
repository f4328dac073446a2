// The codec on its own: round trips, the codes Windows chooses for characters
// that have several, and every refusal with its position.
#include "core/text/cp932.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

std::string encoded(std::u16string_view text)
{
    std::string out;
    Unmappable error;
    EXPECT_TRUE(encodeCp932(text, out, &error)) << "unmappable U+" << std::hex << static_cast<unsigned>(error.codePoint);
    return out;
}

std::u16string decoded(std::string_view bytes)
{
    std::u16string out;
    std::size_t offset = 0;
    EXPECT_TRUE(decodeCp932(bytes, out, &offset)) << "refused at " << offset;
    return out;
}

TEST(Cp932, JapaneseTextAsciiAndHalfWidthKatakanaRoundTrip)
{
    using namespace std::literals;
    const std::u16string text = u"Aa~\\ こんにちは、世界。ｱｲｳﾟ｡･\r\n\t\0\x7f"s;
    const std::string bytes = "Aa~\\ \x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd\x81\x41\x90\xa2\x8a\x45\x81\x42"
                              "\xb1\xb2\xb3\xdf\xa1\xa5\r\n\t\x00\x7f"s;
    EXPECT_EQ(encoded(text), bytes);
    EXPECT_EQ(decoded(bytes), text);
}

TEST(Cp932, BothDirectionsAppendToWhatTheStringHolds)
{
    std::string bytes = "x";
    ASSERT_TRUE(encodeCp932(u"あ", bytes));
    EXPECT_EQ(bytes, "x\x82\xa0");
    std::u16string text = u"y";
    ASSERT_TRUE(decodeCp932("\x82\xa0", text));
    EXPECT_EQ(text, u"yあ");
}

struct DuplicateCase {
    char16_t character;
    std::string bytes;   // the code Windows writes
    std::string other;   // another code of the same character
};

TEST(Cp932, CharactersWithSeveralCodesAreEncodedAsWindowsDoes)
{
    const std::vector<DuplicateCase> cases = {
        {u'\u2252', "\x81\xe0", "\x87\x90"},   // JIS before NEC row 13
        {u'\u2160', "\x87\x54", "\xfa\x4a"},   // NEC row 13 before IBM
        {u'\u2170', "\xfa\x40", "\xee\xef"},   // IBM, never the NEC-selected copy
        {u'\uFFE2', "\x81\xca", "\xfa\x54"},   // JIS before IBM
        {u'\uFFE2', "\x81\xca", "\xee\xf9"},
        {u'\u7E8A', "\xfa\x5c", "\xed\x40"},
        {u'\u2235', "\x81\xe6", "\x87\x9a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.character));
        EXPECT_EQ(encoded(std::u16string(1, c.character)), c.bytes);
        EXPECT_EQ(decoded(c.bytes), std::u16string(1, c.character));
        EXPECT_EQ(decoded(c.other), std::u16string(1, c.character));
    }
}

TEST(Cp932, CharactersWindowsCannotRoundTripAreUnmappable)
{
    // The first nine are mapped by other converters (best fit or a JIS reading);
    // U+00A0 and U+00E9 have only best-fit entries; U+E758 is just past the
    // characters of the user-defined area.
    const std::u16string refused = u"\u00A2\u00A3\u00A5\u00AC\u2014\u2016\u203E\u2212\u301C\u00A0\u00E9\uE758\u3094";
    for (std::size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(refused[i]));
        std::string out = "keep";
        Unmappable error;
        EXPECT_FALSE(encodeCp932(std::u16string(u"あ") + refused[i] + u"z", out, &error));
        EXPECT_EQ(out, "keep\x82\xa0");
        EXPECT_EQ(error.offset, 1u);
        EXPECT_EQ(error.codePoint, refused[i]);
        EXPECT_FALSE(isCp932Mappable(refused[i]));
    }
    // Their neighbours in the Windows table do map.
    EXPECT_EQ(encoded(u"\uFFE0\uFFE1\uFFE5\uFFE2\u2015\u2225\uFFE3\uFF0D\uFF5E"),
              "\x81\x91\x81\x92\x81\x8f\x81\xca\x81\x5c\x81\x61\x81\x50\x81\x7c\x81\x60");
}

TEST(Cp932, SurrogatesAreReportedAsCharacters)
{
    struct Case {
        std::u16string text;
        std::size_t offset;
        char32_t codePoint;
    };
    const std::vector<Case> cases = {
        {u"ab\U0001F600c", 2, 0x1F600},
        {u"a\xD800", 1, 0xD800},            // high surrogate at the end
        {u"a\xD83Dx", 1, 0xD83D},           // high surrogate without its low half
        {u"a\xDE00\xD83D", 1, 0xDE00},      // low surrogate first
    };
    for (const auto& c : cases) {
        std::string out;
        Unmappable error;
        EXPECT_FALSE(encodeCp932(c.text, out, &error));
        EXPECT_EQ(error.offset, c.offset);
        EXPECT_EQ(error.codePoint, c.codePoint);
    }
    EXPECT_FALSE(isCp932Mappable(0x1F600));
    EXPECT_FALSE(isCp932Mappable(0xD800));
}

TEST(Cp932, FindUnmappableListsEveryCharacterOnce)
{
    const auto found = findUnmappable(u"x\u2014yあ\U0001F600\xD800z\u00A5");
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].offset, 1u);
    EXPECT_EQ(found[0].codePoint, 0x2014u);
    EXPECT_EQ(found[1].offset, 4u);
    EXPECT_EQ(found[1].codePoint, 0x1F600u);
    EXPECT_EQ(found[2].offset, 6u);
    EXPECT_EQ(found[2].codePoint, 0xD800u);
    EXPECT_EQ(found[3].offset, 8u);
    EXPECT_EQ(found[3].codePoint, 0xA5u);
    EXPECT_TRUE(findUnmappable(u"普通の文章ｶﾀｶﾅ").empty());
}

TEST(Cp932, DecodingRefusesInvalidBytesAtTheirOffset)
{
    struct Case {
        std::string bytes;
        std::size_t offset;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"a\xf0\x3f", 1, "user-defined lead, trail below 0x40"},
        {"\xf5\x7f", 0, "user-defined lead, trail 0x7F"},
        {"\xf9\xfd", 0, "user-defined lead, trail above 0xFC"},
        {"ab\xf0", 2, "user-defined lead cut off"},
        {"a\x81\x20", 1, "trail below 0x40"},
        {"\x81\x7f", 0, "trail 0x7F"},
        {"\x81\xfd", 0, "trail above 0xFC"},
        {"\x81\x0a", 0, "line feed after a lead byte"},
        {"\x85\x40", 0, "lead byte without characters"},
        {"\x81\xad", 0, "unassigned pair in row 81"},
        {"\xeb\x40", 0, "unassigned row"},
        {"ab\x82", 2, "cut-off last byte"},
        {"\xfc\x4c", 0, "after the last IBM extension"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::u16string out = u"keep";
        std::size_t offset = 99;
        EXPECT_FALSE(decodeCp932(c.bytes, out, &offset));
        EXPECT_EQ(offset, c.offset);
        // What stands before the fault is decoded.
        EXPECT_EQ(out, u"keep" + decoded(std::string_view(c.bytes).substr(0, c.offset)));
    }
}

// Bytes without a standard character, as Windows reads and writes them.
TEST(Cp932, PrivateUseBytesRoundTripAsWindowsMapsThem)
{
    struct Case {
        std::string bytes;
        char16_t character;
    };
    const std::vector<Case> cases = {
        {"\x80", 0x0080},     {"\xa0", 0xF8F0},     {"\xfd", 0xF8F1},     {"\xfe", 0xF8F2},
        {"\xff", 0xF8F3},     {"\xf0\x40", 0xE000}, {"\xf0\x7e", 0xE03E}, {"\xf0\x80", 0xE03F},
        {"\xf0\xfc", 0xE0BB}, {"\xf1\x40", 0xE0BC}, {"\xf5\x9f", 0xE40A}, {"\xf9\xfc", 0xE757},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.character));
        EXPECT_EQ(decoded(c.bytes), std::u16string(1, c.character));
        EXPECT_EQ(encoded(std::u16string(1, c.character)), c.bytes);
        EXPECT_TRUE(isCp932Mappable(c.character));
    }
    // The whole user-defined area, in order, one character per code.
    std::string area;
    for (unsigned lead = 0xF0; lead <= 0xF9; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail)
            if (trail != 0x7F)
                area += {static_cast<char>(lead), static_cast<char>(trail)};
    const std::u16string text = decoded(area);
    ASSERT_EQ(text.size(), 1880u);
    for (std::size_t i = 0; i < text.size(); ++i)
        ASSERT_EQ(text[i], static_cast<char16_t>(0xE000 + i)) << i;
    EXPECT_EQ(encoded(text), area);
    // The private-use characters next to them stay unmappable.
    for (char32_t c : {0x0081u, 0x009Fu, 0xE758u, 0xF8EFu, 0xF8F4u, 0xDFFFu})
        EXPECT_FALSE(isCp932Mappable(c)) << std::hex << static_cast<unsigned>(c);
}

TEST(Cp932, LongTextRoundTrips)
{
    std::u16string text;
    for (int i = 0; i < 2000; ++i)
        text += u"吾輩は猫である。名前はまだ無い。ABC ｱｲｳ ①Ⅱ㈱\r\n";
    const std::string bytes = encoded(text);
    EXPECT_EQ(decoded(bytes), text);
}

} // namespace
} // namespace velmora
