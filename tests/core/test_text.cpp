/*
 * Checks the conversions between numbers, UTF-16 text and UTF-8 bytes. Text from an input box is
 * read in two ways: readBoxNumber rounds a fraction to a whole value, while readBoxWholeNumber
 * refuses it. The UTF-8 tests go both ways and expect replacement characters where the input is
 * malformed, never a failure.
 */
#include "core/text/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace velmora {
namespace {

struct BoxCase {
    const char16_t* text;
    std::optional<double> value;   // nothing: not a number
};

class ReadBoxNumber : public testing::TestWithParam<BoxCase> {};

TEST_P(ReadBoxNumber, ReadsAndRoundsHalvesToEven)
{
    const BoxCase& c = GetParam();
    // A value that no table row expects, so a write on refused input would show.
    double value = -12345;
    bool ok = readBoxNumber(c.text, value);
    ASSERT_EQ(ok, c.value.has_value()) << testing::PrintToString(std::u16string(c.text));
    if (c.value) {
        // Negative zero compares equal to 0, so the row for -0.4 accepts either sign.
        EXPECT_EQ(value, *c.value);
    } else {
        EXPECT_EQ(value, -12345) << "value must stay untouched";
    }
}

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. The row 2.5000000000000001 needs the
// digits themselves, since as a double it is exactly 2.5 and would round down to 2. Ideographic
// spaces are trimmed like ASCII ones, but full-width digits are refused.
INSTANTIATE_TEST_SUITE_P(Table, ReadBoxNumber, testing::Values(
    BoxCase{u"12", 12}, BoxCase{u"007", 7}, BoxCase{u"  3 ", 3}, BoxCase{u"\t4\t", 4},
    BoxCase{u"\u30005\u3000", 5}, BoxCase{u"+6", 6}, BoxCase{u"-1", -1}, BoxCase{u"0", 0},
    BoxCase{u"2.5", 2}, BoxCase{u"3.5", 4}, BoxCase{u"0.5", 0}, BoxCase{u"1.5", 2},
    BoxCase{u"-2.5", -2}, BoxCase{u"-3.5", -4}, BoxCase{u"2.4999", 2}, BoxCase{u"2.51", 3},
    BoxCase{u"2.5000000000000001", 3}, BoxCase{u"-0.4", 0}, BoxCase{u"12.", 12},
    BoxCase{u".6", 1}, BoxCase{u"99999", 99999},
    BoxCase{u"", std::nullopt}, BoxCase{u"   ", std::nullopt}, BoxCase{u"-", std::nullopt},
    BoxCase{u"+", std::nullopt}, BoxCase{u".", std::nullopt}, BoxCase{u"abc", std::nullopt},
    BoxCase{u"1a", std::nullopt}, BoxCase{u"1 2", std::nullopt}, BoxCase{u"- 1", std::nullopt},
    BoxCase{u"1e3", std::nullopt}, BoxCase{u"1.2.3", std::nullopt}, BoxCase{u"１２", std::nullopt}));

struct WholeCase {
    const char16_t* text;
    std::optional<long long> value;
};

class ReadBoxWholeNumber : public testing::TestWithParam<WholeCase> {};

TEST_P(ReadBoxWholeNumber, AcceptsOnlyWholeNumbers)
{
    const WholeCase& c = GetParam();
    long long value = -12345;
    ASSERT_EQ(readBoxWholeNumber(c.text, value), c.value.has_value());
    if (c.value) {
        EXPECT_EQ(value, *c.value);
    }
}

// A fraction of zeros is still whole, as in 3.00. Too many digits saturate at LLONG_MAX instead of
// failing or wrapping round.
INSTANTIATE_TEST_SUITE_P(Table, ReadBoxWholeNumber, testing::Values(
    WholeCase{u"3", 3}, WholeCase{u" 3 ", 3}, WholeCase{u"3.00", 3}, WholeCase{u"-2", -2},
    WholeCase{u"0", 0}, WholeCase{u"99999999999999999999999", LLONG_MAX},
    WholeCase{u"2.5", std::nullopt}, WholeCase{u"3.01", std::nullopt}, WholeCase{u"", std::nullopt},
    WholeCase{u"-", std::nullopt}, WholeCase{u"x", std::nullopt}));

TEST(Decimal, WritesWithoutLeadingZerosOrPlus)
{
    EXPECT_EQ(decimal(0), u"0");
    EXPECT_EQ(decimal(7), u"7");
    EXPECT_EQ(decimal(32767), u"32767");
    EXPECT_EQ(decimal(-45), u"-45");
    // The magnitude of LLONG_MIN doesn't fit in a long long, so negating it first would overflow.
    EXPECT_EQ(decimal(LLONG_MIN), u"-9223372036854775808");
}

TEST(Utf8, RoundTripsEveryPlane)
{
    std::u16string text = u"aé頁\U0001F600z";
    std::string bytes = toUtf8(text);
    // One, two, three and four bytes in turn; the last is a surrogate pair in UTF-16 and has to be
    // joined before it is encoded.
    EXPECT_EQ(bytes, "a\xC3\xA9\xE9\xA0\x81\xF0\x9F\x98\x80z");
    EXPECT_EQ(fromUtf8(bytes), text);
}

TEST(Utf8, InvalidBytesBecomeReplacementCharacters)
{
    // Every byte that can't be used gives its own U+FFFD, and decoding resumes at the next byte,
    // so the x after a bad sequence survives.
    struct Case {
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {"\x80", u"\uFFFD"},                      // lone trail byte
        {"a\xC3", u"a\uFFFD"},                    // cut off
        {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xE3\x81x", u"\uFFFD\uFFFDx"},          // bad trail
    };
    for (const Case& c : cases)
        EXPECT_EQ(fromUtf8(c.bytes), c.text) << testing::PrintToString(c.bytes);
}

TEST(Utf8, LoneSurrogatesAreWrittenAsReplacement)
{
    // The literals are split because a following a would be read as one more hex digit of the
    // escape.
    EXPECT_EQ(toUtf8(u"\xD800" u"a"), "\xEF\xBF\xBD" "a");
    EXPECT_EQ(toUtf8(u"a\xDC00"), "a\xEF\xBF\xBD");
}

} // namespace
} // namespace velmora
