/*
 * Checks, character by character, the JSON text built for strings, numbers, nesting and both
 * spacings. The writer tests chain calls on a single JsonWriter and compare text() after the
 * outermost container is closed, so separators and line breaks are judged in the finished text.
 * String escaping is tested apart, through jsonString, which gives the quoted literal.
 */
#include "core/text/json_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace velmora {
namespace {

TEST(JsonString, EscapesQuotesBackslashesAndControlCharactersOnly)
{
    struct Case {
        std::string_view in;
        std::string_view out;
    };
    for (const Case& c : {Case{"", "\"\""}, Case{"a\"b\\c", "\"a\\\"b\\\\c\""},
                          Case{std::string_view("\x00\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\""},
                          Case{"\t\r\n", "\"\\u0009\\u000d\\u000a\""}, Case{"\x7f/", "\"\x7f/\""},
                          Case{"ページ", "\"ページ\""}})
        EXPECT_EQ(jsonString(c.in), c.out) << c.in;
}

TEST(JsonWriter, DecimalsAreFixedAndRounded)
{
    JsonWriter json;
    // 0.016 rounds up to 0.02, and 2.5 is padded to 2.50, so the number of decimals holds even for
    // zero.
    json.beginArray().decimal(0.016, 2).decimal(2.5, 2).decimal(1.0 / 3, 4).decimal(0, 2).endArray();
    EXPECT_EQ(json.text(), "[0.02,2.50,0.3333,0.00]");
}

TEST(JsonWriter, CompactPutsCommasBetweenMembersAndElementsAtEveryDepth)
{
    JsonWriter json;
    json.beginObject()
        .field("a", 1)
        .key("b")
        .array(std::vector<int>{1, 2})
        .key("c")
        .beginObject()
        .endObject()
        .key("d")
        .beginArray()
        .beginObject()
        .field("e", true)
        .field("f", nullptr)
        .endObject()
        .beginArray()
        .endArray()
        .endArray()
        .field("g", u"ページ")
        .endObject();
    EXPECT_EQ(json.text(), R"({"a":1,"b":[1,2],"c":{},"d":[{"e":true,"f":null},[]],"g":"ページ"})");
}

TEST(JsonWriter, SpacedPutsASpaceAfterColonsAndCommas)
{
    JsonWriter json(JsonSpacing::Spaced);
    json.beginObject().field("a", "x").key("b").array(std::vector<int>{1, 2}).field("c", false).endObject();
    EXPECT_EQ(json.text(), R"({"a": "x", "b": [1, 2], "c": false})");
}

TEST(JsonWriter, OnePerLineArraysPutEachElementOnALineOfItsOwn)
{
    JsonWriter json(JsonSpacing::Spaced);
    json.beginArray(JsonLines::OnePerLine);
    json.beginObject().field("a", 1).endObject().beginObject().field("a", 2).endObject();
    EXPECT_EQ(json.endArray().text(), "[\n {\"a\": 1},\n {\"a\": 2}\n]");

    // With no element there is no line to break, so the brackets stay together.
    JsonWriter empty;
    EXPECT_EQ(empty.beginArray(JsonLines::OnePerLine).endArray().text(), "[]");
}

TEST(JsonWriter, WritesTheWholeRangeOfEveryIntegerType)
{
    JsonWriter json;
    // The unsigned maximum would come out as -1 if it went through a signed 64-bit type.
    json.beginArray()
        .value(std::numeric_limits<std::int64_t>::min())
        .value(std::numeric_limits<std::uint64_t>::max())
        .value(std::int32_t{-7})
        .value(std::size_t{0})
        .endArray();
    EXPECT_EQ(json.text(), "[-9223372036854775808,18446744073709551615,-7,0]");
}

} // namespace
} // namespace velmora
