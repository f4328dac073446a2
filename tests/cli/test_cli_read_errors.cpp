// Every command that reads a scenario reports a malformed file the same way:
// one line naming the file once and the file line, exit 1.
#include <gtest/gtest.h>

#include "cli_runner.h"

using velmora::testing::CliScratchTest;
using velmora::testing::writeBytes;

namespace {

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

} // namespace

class CliReadErrors : public CliScratchTest {};

TEST_F(CliReadErrors, MalformedScenarioIsNamedOnceWithItsLine)
{
    // Two pages announced, one given.
    writeBytes(dir_ / "bad.ssf", "2\r\n\"1:\"\r\n\"a\"\r\n");
    const std::vector<std::vector<std::string>> commands = {
        {"build", "bad.ssf"},
        {"check", "bad.ssf"},
        {"play", "bad.ssf"},
        {"routes", "bad.ssf"},
        {"map", "bad.ssf", "-o", "map.dot"},
    };
    for (const auto& args : commands) {
        const auto r = run(args);
        EXPECT_EQ(r.exitCode, 1) << args[0];
        EXPECT_EQ(velmora::testing::lineCount(r.err), 1) << args[0] << ": " << r.err;
        EXPECT_EQ(occurrences(r.err, "bad.ssf"), 1u) << args[0] << ": " << r.err;
        EXPECT_NE(r.err.find("（4行目）"), std::string::npos) << args[0] << ": " << r.err;
    }
}
