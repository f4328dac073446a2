// Bytes that Windows reads as private-use characters reach the script as the
// very bytes the scenario file held.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/files/scenario_file.h"
#include "generator/generator.h"

namespace velmora {
namespace {

using namespace std::literals;

TEST(PrivateUseScript, BytesOfTheFileAreTheBytesOfTheScript)
{
    // The bars keep these single bytes apart, so that none can be read together with its neighbour
    // as one two-byte character.
    const std::string line1 = "\x80|\xa0|\xfd|\xfe|\xff";
    // Two-byte codes at the edges of their rows. The second one ends in 0x5c, the byte of a
    // backslash, and must come through without being taken for one.
    const std::string line2 = "\xf0\x40\xf0\x5c\xf0\x7e\xf0\x80\xf0\xfc\xf5\x9f\xf9\x40\xf9\xfc";
    const std::string picture = "\xf9\xfc\xa0.bmp";
    // The literal is split before 640X480 because a hex escape takes every hex digit that follows
    // it: \x47640 would be one escape.
    const std::string file = "1\r\n\"1:\"\r\n\"" + line1 + "\r\n" + line2 + "\r\n***\x94\x77\x8c\x69\x89\xe6\x91\x9c\x81\x46"
                             + picture + "\x81\x47" "640X480***\"\r\n\x1a"s;
    Diagnostics notices;
    const auto data = readScenario(file, nullptr, &notices);
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(notices.size(), 1u);
    std::ostringstream out;
    // The empty first entry fills index 0, so the scenario's text becomes page 1.
    ASSERT_TRUE(generateScript({u"", data->texts[0]}, out).ok);
    const std::string script = out.str();
    EXPECT_NE(script.find("Print \"" + line1 + "\"\r\n"), std::string::npos);
    EXPECT_NE(script.find("Print \"" + line2 + "\"\r\n"), std::string::npos);
    EXPECT_NE(script.find("\"" + picture + "\""), std::string::npos);
}

} // namespace
} // namespace velmora
