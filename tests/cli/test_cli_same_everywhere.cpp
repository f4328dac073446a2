// velmora-cli writes the same script on every platform: the examples and the
// benchmark scenario give the recorded bytes, also from a folder and a file
// with Japanese names.
#include <gtest/gtest.h>

#include <filesystem>
#include <iomanip>
#include <sstream>

#include "../../bench/synthetic_scenario.h"
#include "../support/script_fingerprints.h"
#include "cli_runner.h"
#include "core/text/path_utf8.h"

using velmora::testing::CliScratchTest;
using velmora::testing::fingerprintOf;
using velmora::testing::readBytes;
using velmora::testing::ScriptFingerprint;
using velmora::testing::writeBytes;
namespace fs = std::filesystem;

namespace {

// Prints a fingerprint as a braced initializer, size in decimal and hash in hex, so a mismatch
// shows the actual values in full.
std::string shown(const ScriptFingerprint& f)
{
    std::ostringstream out;
    // The size goes out before std::hex, which would stay in force. std::setw covers only the next
    // value, the hash, padding it to 16 digits.
    out << "{" << f.size << ", 0x" << std::hex << std::setw(16) << std::setfill('0') << f.hash << "ull}";
    return out.str();
}

} // namespace

class CliSameEverywhere : public CliScratchTest {
protected:
    // Builds into out.as in the scratch directory, replacing the result of an earlier call. The
    // exit code is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    ScriptFingerprint build(const fs::path& scenario)
    {
        const auto r = run({"build", velmora::utf8FromPath(scenario), "-o", "out.as"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return fingerprintOf(readBytes(dir_ / "out.as"));
    }
};

TEST_F(CliSameEverywhere, TheExamplesGiveTheRecordedScripts)
{
    const fs::path examples = fs::path(VELMORA_SOURCE_DIR) / "examples";
    const auto sample = build(examples / "sample.ssf");
    EXPECT_EQ(sample, velmora::testing::SampleScript) << shown(sample);
    const auto branching = build(examples / "branching.ssf");
    EXPECT_EQ(branching, velmora::testing::BranchingScript) << shown(branching);
}

TEST_F(CliSameEverywhere, AJapaneseFolderAndFileNameChangeNothing)
{
    // The u"" literals give the path as UTF-16, so the name does not depend on the platform's
    // narrow encoding; utf8FromPath turns it into UTF-8 for the command line.
    const fs::path folder = dir_ / fs::path(u"旅立ち");
    fs::create_directories(folder);
    const fs::path scenario = folder / fs::path(u"第一章.ssf");
    // A copy of the sample under another name must give the sample's own fingerprint, so neither
    // folder nor file name may find its way into the script.
    fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "examples" / "sample.ssf", scenario);
    const auto r = run({"build", velmora::utf8FromPath(scenario), "-o", velmora::utf8FromPath(folder / fs::path(u"第一章.as"))});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(fingerprintOf(readBytes(folder / fs::path(u"第一章.as"))), velmora::testing::SampleScript);
}

TEST_F(CliSameEverywhere, TheBenchmarkScenarioGivesTheRecordedScript)
{
    std::string bytes;
    // ASSERT, because without the serialized scenario there is nothing to build.
    ASSERT_TRUE(velmora::writeScenario(velmora::bench::makeScenario(), bytes));
    writeBytes(dir_ / "bench.ssf", bytes);
    const auto script = build(dir_ / "bench.ssf");
    EXPECT_EQ(script, velmora::testing::BenchmarkScript) << shown(script);
}
