// The picture and sound files that command lines name, looked up in the
// scenario's folder: missing, differing only in case, not decodable.
#include "core/checking/checker.h"
#include "core/files/game_folder.h"
#include "core/pictures/media_format.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Checks how the picture and sound names in command lines are looked up in a folder on disk. The
// helpers build tiny bitmap and wave files byte by byte, and the fixture puts them, along with
// broken ones, into a fresh folder. The checker then runs on page texts that name them. Findings
// are compared by rule and column range, and messages by the folder or file they mention. The last
// test hands the starts of the sample files straight to decodableMedia().
std::string le32(std::uint32_t v)
{
    // Lowest byte first, as both formats store their numbers: 58 becomes 3A 00 00 00.
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
            static_cast<char>(v >> 24)};
}

// A 1 x 1 24-bit Windows bitmap.
std::string tinyBmp()
{
    // The file takes 58 bytes: 14 of file header and 40 of info header put the pixels at 54, and
    // one 3-byte pixel is padded to a row of 4.
    std::string b = "BM" + le32(58) + le32(0) + le32(54) + le32(40) + le32(1) + le32(1);
    // The explicit length 4 keeps the zero bytes; a string made from the plain literal would end
    // at the first of them.
    b += std::string("\x01\x00\x18\x00", 4) + le32(0) + le32(4) + le32(2835) + le32(2835) + le32(0) + le32(0);
    return b + std::string(4, '\0');
}

std::string tinyWave()
{
    std::string fmt = std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(8000) + std::string("\x01\x00\x08\x00", 4);
    // The size after RIFF leaves out the first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data chunk's header make 36, plus 2 samples of one byte.
    return "RIFF" + le32(36 + 2) + "WAVE" + "fmt " + le32(16) + fmt + "data" + le32(2) + std::string(2, '\x80');
}

class CheckerMedia : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("velmora-media-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    void write(const std::string& name, const std::string& bytes) { std::ofstream(dir_ / name, std::ios::binary) << bytes; }

    fs::path dir_;
};

struct Place {
    std::string_view rule;
    int line, column, endColumn;
    bool operator==(const Place&) const = default;
};

void PrintTo(const Place& p, std::ostream* os) { *os << p.rule << " l" << p.line << " c" << p.column << "-" << p.endColumn; }

TEST_F(CheckerMedia, MissingCaseOnlyAndUndecodableFilesAreNamedWithTheFolder)
{
    write("room.bmp", tinyBmp());
    write("Bird.wav", tinyWave());
    // A MIDI header alone, with no track after it, is enough to pass as decodable here.
    write("theme.mid", std::string("MThd") + std::string("\0\0\0\6\0\0\0\1\0\x60", 10));
    write("broken.bmp", "not a picture at all");
    const std::vector<std::u16string> texts = {u"",
                                               u"***背景画像：room.bmp；640X480***\r\n"
                                               u"***キャラクター：gone.bmp；0X0；10X10***\r\n"
                                               u"***効果音：bird.wav***\r\n"
                                               u"***BGM：theme.mid***\r\n"
                                               u"***背景画像：broken.bmp；640X480***"};
    std::vector<Place> got;
    std::vector<std::u16string> messages;
    for (const auto& f : checkScenarioFindings(texts, {u"1:"}, dir_)) {
        EXPECT_EQ(f.diagnostic.severity, Severity::Warning);
        EXPECT_EQ(f.diagnostic.page, 1);
        got.push_back({f.rule, f.diagnostic.line, f.diagnostic.column, f.diagnostic.endColumn});
        messages.push_back(f.diagnostic.message);
    }
    const std::vector<Place> expected = {{"media-file", 2, 11, 19},
                                         {"media-file", 3, 8, 16},
                                         {"media-case", 3, 8, 16},
                                         {"media-file", 5, 9, 19}};
    ASSERT_EQ(got, expected);
    const auto folder = dir_.u16string();
    for (const auto& m : messages)
        EXPECT_NE(m.find(folder), std::u16string::npos) << "the folder looked in is named";
    EXPECT_NE(messages[0].find(u"gone.bmp"), std::u16string::npos);
    EXPECT_NE(messages[2].find(u"Bird.wav"), std::u16string::npos) << "the name as the file system has it";
}

// Japanese names, in a Japanese folder, are found as they are written (on
// Windows they are not in every code page, so they must not pass through one).
TEST_F(CheckerMedia, JapaneseNamesAreFoundInAJapaneseFolder)
{
    const fs::path folder = dir_ / fs::path(u"第一章");
    fs::create_directories(folder);
    std::ofstream(folder / fs::path(u"背景.bmp"), std::ios::binary) << tinyBmp();
    const auto findings = checkScenarioFindings(
        {u"", u"***背景画像：背景.bmp；640X480***\r\n***効果音：鳥.wav***"}, {u"1:"}, folder);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].diagnostic.line, 2);
    EXPECT_NE(findings[0].diagnostic.message.find(u"第一章"), std::u16string::npos);
}

TEST_F(CheckerMedia, AnUntitledScenarioLooksForNoFiles)
{
    EXPECT_TRUE(checkScenarioFindings({u"", u"***効果音：nowhere.wav***"}, {u"1:"}).empty());
}

TEST_F(CheckerMedia, ChecksAgainSeeAFileThatArrivedAndOneThatWasMended)
{
    ScenarioChecker checker;
    checker.setGameFolder(dir_);
    checker.reset({u"", u"***効果音：door.wav***"}, {u"1:"});
    // No later call tells the checker that the disk changed, so findings() itself has to look at
    // the folder again.
    ASSERT_EQ(checker.findings().size(), 1u);
    write("door.wav", "junk");
    ASSERT_EQ(checker.findings().size(), 1u) << "present but not decodable";
    write("door.wav", tinyWave());
    // Two quick writes may get the same time where timestamps are coarse; two seconds more make
    // the rewritten file differ for a check that goes by time.
    fs::last_write_time(dir_ / "door.wav", fs::last_write_time(dir_ / "door.wav") + std::chrono::seconds(2));
    EXPECT_TRUE(checker.findings().empty());
}

TEST(MediaFormat, TheSampleGamesFilesAreDecodable)
{
    const fs::path examples = fs::path(VELMORA_SOURCE_DIR) / "examples";
    const auto head = [&](const char* name) {
        std::ifstream in(examples / name, std::ios::binary);
        std::string bytes(MediaHeadBytes, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A file shorter than MediaHeadBytes fills only part of the buffer, and the cut removes
        // the zeros left after it.
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        return bytes;
    };
    for (const char* picture : {"forest.bmp", "mio.bmp", "room.bmp"})
        EXPECT_TRUE(decodableMedia(MediaKind::Picture, head(picture))) << picture;
    for (const char* sound : {"bird.wav", "morning.mid"})
        EXPECT_TRUE(decodableMedia(MediaKind::Sound, head(sound))) << sound;
    EXPECT_FALSE(decodableMedia(MediaKind::Sound, head("forest.bmp")));
    // The two-letter signature without a header behind it is not enough.
    EXPECT_FALSE(decodableMedia(MediaKind::Picture, "BM"));
}

} // namespace
} // namespace velmora
