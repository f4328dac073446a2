// velmora-cli check --json on a small scenario per rule for what authors
// trip over, with the picture and sound files beside it: each gives exactly
// its findings at their page, line and columns; a scenario that does every
// one of these things right gives none, and so do the bundled examples.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace velmora {
namespace {

using testing::scenarioBytes;
using testing::writeBytes;

// Runs check --json on a table of scenarios and compares its findings as values. Each Fixture
// holds the page texts and the findings expected from them; the parameterised test writes the
// scenario beside a fixed set of media files, and parseFindings() turns the output into a list of
// Found. Whole lists are compared, so a missing, extra or reordered finding fails. The bundled
// examples are checked more loosely, for the absence of certain rules.
struct Found {
    std::string rule, severity;
    // Columns count characters from 1 and endColumn is exclusive; a finding on a whole page has 0
    // for line and both columns.
    int page, line, column, endColumn;
    bool operator==(const Found&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Found.
void PrintTo(const Found& f, std::ostream* os)
{
    *os << f.rule << " " << f.severity << " p" << f.page << " l" << f.line << " c" << f.column << "-" << f.endColumn;
}

std::vector<Found> parseFindings(const std::string& json)
{
    // Matches the neighbouring members from rule to endColumn and skips file and message. Order
    // and spacing must follow the program's output exactly, or an object is passed over.
    static const std::regex object(
        "\"rule\": \"([a-z-]+)\", \"severity\": \"([a-z]+)\", \"page\": (\\d+), \"line\": (\\d+), "
        "\"column\": (\\d+), \"endColumn\": (\\d+)");
    std::vector<Found> out;
    for (std::sregex_iterator it(json.begin(), json.end(), object), end; it != end; ++it)
        out.push_back({(*it)[1], (*it)[2], std::stoi((*it)[3]), std::stoi((*it)[4]), std::stoi((*it)[5]),
                       std::stoi((*it)[6])});
    return out;
}

std::string le32(std::uint32_t v)
{
    // Low byte first: 58 becomes 3A 00 00 00. The braces build the string from a list of
    // characters, so zero bytes are kept.
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
            static_cast<char>(v >> 24)};
}

std::string tinyBmp()
{
    // The headers take 14 + 40 = 54 bytes, where the pixels start; one 24-bit pixel padded to a
    // 4-byte row brings the file to 58.
    std::string b = "BM" + le32(58) + le32(0) + le32(54) + le32(40) + le32(1) + le32(1);
    b += std::string("\x01\x00\x18\x00", 4) + le32(0) + le32(4) + le32(2835) + le32(2835) + le32(0) + le32(0);
    return b + std::string(4, '\0');
}

std::string tinyWave()
{
    // The explicit length 4 is needed because a plain literal would end at its first zero byte.
    // The RIFF size of 38 is 4 for WAVE, 8 + 16 for the format chunk and 8 + 2 for the data chunk.
    const std::string fmt = std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(8000) + std::string("\x01\x00\x08\x00", 4);
    return "RIFF" + le32(38) + "WAVE" + "fmt " + le32(16) + fmt + "data" + le32(2) + std::string(2, '\x80');
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct Fixture {
    const char* name;
    std::vector<std::u16string> pages;
    std::vector<Found> expected;
};

void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name; }

// Parameterised names contain slashes, so dir_ is a nested path here and relies on SetUp()
// creating all its levels.
class CliCheckFixture : public testing::CliScratchTest, public ::testing::WithParamInterface<Fixture> {};

TEST_P(CliCheckFixture, GivesExactlyItsFindings)
{
    const auto& f = GetParam();
    writeBytes(dir_ / "room.bmp", tinyBmp());
    writeBytes(dir_ / "Door.wav", tinyWave());
    writeBytes(dir_ / "noise.wav", "RIFF but nothing more");
    writeBytes(dir_ / "a.ssf", scenarioBytes(f.pages));
    const auto r = run({"check", "--json", "a.ssf"});
    EXPECT_EQ(parseFindings(r.out), f.expected) << r.out;
    // Only an error raises the exit code; warnings and notes leave it at 0.
    const bool error = std::any_of(f.expected.begin(), f.expected.end(), [](const Found& x) { return x.severity == "error"; });
    EXPECT_EQ(r.exitCode, error ? 1 : 0) << r.err;
}

// Columns come from counting characters, full-width ones as one each: in media_missing the
// asterisks, the four-character name and the colon fill 1 to 8, so hall.bmp spans 9 to 17.
// media_case_only expects two findings on the same span, since door.wav differs from Door.wav only
// in case. load_without_save loads oen where one was saved, and its page 3 also gets a page-wide
// note. The clean entry uses the exact file names, >= and a matching save name.
INSTANTIATE_TEST_SUITE_P(Rules, CliCheckFixture, ::testing::Values(
    Fixture{"media_missing", {u"***一時停止***\r\n***背景画像：hall.bmp；640X480***\r\n***一時停止***"},
            {{"media-file", "warning", 1, 2, 9, 17}}},
    Fixture{"media_case_only", {u"***ページ移動：2***", u"***効果音：door.wav***\r\n***一時停止***"},
            {{"media-file", "warning", 2, 1, 8, 16}, {"media-case", "warning", 2, 1, 8, 16}}},
    Fixture{"media_undecodable", {u"***BGM：noise.wav***\r\n***一時停止***"}, {{"media-file", "warning", 1, 1, 8, 17}}},
    Fixture{"unseen_text", {u"***一時停止***\r\n見えない文\r\n***背景色：黒***\r\n***一時停止***"},
            {{"unseen-text", "warning", 1, 2, 1, 6}}},
    Fixture{"arrow_comparison", {u"***条件開始：(A=<2)***\r\n***条件終了***\r\n***一時停止***"},
            {{"arrow-comparison", "warning", 1, 1, 11, 13}}},
    Fixture{"after_end", {u"***終了***\r\n届かない\r\n***一時停止***"}, {{"after-end", "warning", 1, 2, 1, 5}}},
    Fixture{"load_without_save", {u"***セーブ：one***\r\n***一時停止***", u"", u"***ロード：oen***\r\n***一時停止***"},
            {{"unreachable", "note", 3, 0, 0, 0}, {"load-without-save", "warning", 3, 1, 8, 11}}},
    Fixture{"numeric_argument", {u"***文章表示速度：30:mes 22222***\r\n***一時停止***"},
            {{"numeric-argument", "error", 1, 1, 11, 23}}},
    Fixture{"clean", {u"***タイトル：朝***\r\n***背景画像：room.bmp；640X480***\r\n***効果音：Door.wav***\r\n"
                      u"***文章表示速度：20***\r\n***フォント：ＭＳ ゴシック；16；ノーマル***\r\n一\r\n***一時停止***\r\n"
                      u"***セーブ：s1***\r\n***条件開始：(A>=2)***\r\n***計算：B=B+1***\r\n***条件終了***\r\n"
                      u"***ページ移動：2***",
                      u"***ロード：s1***\r\n***終了***\r\n"}, {}}),
    [](const ::testing::TestParamInfo<Fixture>& info) { return std::string(info.param.name); });

using CliCheckExamples = testing::CliScratchTest;

// The bundled examples do none of the things these rules look for.
TEST_F(CliCheckExamples, RaiseNoneOfTheAuthorRules)
{
    const auto examples = std::filesystem::path(VELMORA_SOURCE_DIR) / "examples";
    // Findings of other rules are let through; only the names listed below count as failures.
    for (const char* name : {"sample.ssf", "branching.ssf"}) {
        const auto r = run({"check", "--json", (examples / name).string()});
        for (const auto& f : parseFindings(r.out))
            for (const char* rule : {"media-file", "media-case", "unseen-text", "arrow-comparison", "after-end",
                                     "load-without-save", "numeric-argument"})
                EXPECT_NE(f.rule, rule) << name << ": " << r.out;
    }
}

} // namespace
} // namespace velmora
