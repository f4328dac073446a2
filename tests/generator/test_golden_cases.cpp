// Whole scripts compared byte for byte with tests/generator/cases/<name>/:
// once for the scenario as read from scenario.ssf, once after writing it to
// .ssf bytes and reading those back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/files/scenario_file.h"
#include "generator/generator.h"

namespace velmora {
namespace {

// Turns each directory under the cases folder into one parameterised test. The scenario file is
// read and generated, and the script is compared with the stored expectation; then the data is
// written, reread and generated again against the same bytes. A new case therefore needs only a
// directory with its two files.
const std::filesystem::path CasesDir = std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/generator/cases";

std::string readBytes(const std::filesystem::path& path)
{
    // Binary mode keeps CR LF pairs as they are, which a byte comparison depends on.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string scriptOf(const ScenarioData& data)
{
    // Index 0 is a filler, so that page 1 sits at index 1.
    std::vector<std::u16string> pageTexts{u""};
    pageTexts.insert(pageTexts.end(), data.texts.begin(), data.texts.end());
    std::ostringstream out;
    EXPECT_TRUE(generateScript(pageTexts, out).ok);
    return out.str();
}

std::vector<std::string> caseNames()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(CasesDir))
        if (entry.is_directory())
            names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order; sorting keeps the order of the tests stable.
    std::sort(names.begin(), names.end());
    return names;
}

class GoldenCase : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenCase, ScriptMatchesDirectlyAndAfterRoundTrip)
{
    const auto dir = CasesDir / GetParam();
    const auto expected = readBytes(dir / "expected.as");
    Diagnostic error;
    const auto data = readScenario(readBytes(dir / "scenario.ssf"), &error);
    ASSERT_TRUE(data) << "line " << error.line;
    EXPECT_EQ(scriptOf(*data), expected);

    std::string saved;
    ASSERT_TRUE(writeScenario(*data, saved));
    const auto reread = readScenario(saved);
    ASSERT_TRUE(reread);
    EXPECT_EQ(scriptOf(*reread), expected);
}

// The directory name becomes the test name, so it may hold only ASCII letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, GoldenCase, ::testing::ValuesIn(caseNames()),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace velmora
