// Runs that stop: a command line too short to cut, a character CP932 cannot
// hold, and what the file on disk looks like afterwards.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "script_text.h"
#include "utf8_print.h"

namespace velmora {
namespace {

using testing::generatePages;

struct FailureCase {
    const char* name;
    std::vector<std::u16string> pages;
    int page;
    int line;
    // The complete scenario line at fault, which may also be a plain text line and not a command.
    std::u16string commandLine;
    // The character CP932 cannot hold, as a full code point even when it takes two UTF-16 units.
    // Zero when the fault is of another sort.
    char32_t character;
    // Counts from 1 in UTF-16 units, and is 0 for a line too short to cut. For a bad number it
    // points at the start of the argument, not at the offending character: the text speed head and
    // colon take 10 units, so the column is 11.
    int column;
};

TEST(GenerationFailures, NameTheirPageLineAndCause)
{
    // Too short means that head, separator and three closing asterisks do not fit. A condition
    // start needs 7 + 1 + 3 = 11 units, and the line here has 10.
    const std::vector<FailureCase> cases = {
        {"short calculation", {u"a", u"x\r\n\r\n***計算：A"}, 2, 3, u"***計算：A", 0, 0},
        {"short quick save", {u"***クイックセーブON1：**"}, 1, 1, u"***クイックセーブON1：**", 0, 0},
        {"short condition start", {u"ok", u"***条件開始：**\r\nx"}, 2, 1, u"***条件開始：**", 0, 0},
        {"unmappable in text", {u"a\r\nb\r\n♪ラ\u00A5"}, 1, 3, u"♪ラ\u00A5", 0xA5, 3},
        {"unmappable in an argument", {u"", u"***タイトル：\u2014***"}, 2, 1, u"***タイトル：\u2014***", 0x2014, 9},
        {"character outside the BMP", {u"x\U0001F600"}, 1, 1, u"x\U0001F600", 0x1F600, 2},
        // The earlier of two faults is reported, even across a pending chunk.
        {"earlier fault first", {u"\u00A5", u"***計算：A"}, 1, 1, u"\u00A5", 0xA5, 1},
        // Arguments that must be numbers and would be written as statements.
        {"text speed with a statement", {u"一\r\n***文章表示速度：30:mes 22222***"}, 1, 2,
         u"***文章表示速度：30:mes 22222***", 0, 11},
        {"font size in full-width digits", {u"***フォント：ＭＳ 明朝；１２；ノーマル***"}, 1, 1,
         u"***フォント：ＭＳ 明朝；１２；ノーマル***", 0, 15},
        {"character place", {u"", u"a\r\n***キャラクター：a.bmp；x:end；0X0***"}, 2, 2,
         u"***キャラクター：a.bmp；x:end；0X0***", 0, 17},
        {"page move with a statement", {u"***ページ移動：1:end***"}, 1, 1, u"***ページ移動：1:end***", 0, 10},
    };
    // The checks are EXPECTs that name the case, so one failing row does not hide the others.
    for (const auto& c : cases) {
        const auto script = generatePages(c.pages);
        const auto& r = script.result;
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.error.page, c.page) << c.name;
        EXPECT_EQ(r.error.line, c.line) << c.name;
        EXPECT_EQ(r.commandLine, c.commandLine) << c.name;
        EXPECT_EQ(r.character, c.character) << c.name;
        EXPECT_EQ(r.error.column, c.column) << c.name;
        // Generation stops at the fault, so the last page reached is the page that holds it.
        EXPECT_EQ(r.lastPage, c.page) << c.name;
        EXPECT_FALSE(r.error.message.empty()) << c.name;
    }
}

// The accepted side of the number check: blanks around 20 and the minus sign of -3 are allowed.
TEST(GenerationFailures, NumbersSignsBlanksAndUnwrittenPagesPass)
{
    // The page-target check reports "?" and empty pages; they inject nothing.
    const auto script = generatePages({u"***文章表示速度： 20 ***\r\n***フォント：a；-3；太字***\r\n"
                                       u"***背景色：自作色(0；128；255)***\r\n***ページ移動：?***\r\n***ページ移動：***"});
    EXPECT_TRUE(script.result.ok) << toUtf8(script.result.error.message);
}

TEST(GenerationFailures, UnmappableCharacterInIgnoredTextIsNoFault)
{
    // What follows a fixed command's head is never written.
    EXPECT_TRUE(generatePages({u"***一時停止***\u00A5"}).result.ok);
    // The same character fails wherever it would be written, so passing here shows that the text
    // of this argument is not copied into the script.
    EXPECT_TRUE(generatePages({u"***背景色：ピンク\u00A5***"}).result.ok);
}

TEST(GenerationFailures, MessageQuotesTheCommandLine)
{
    // One unit short: the BGM head, a separator and three asterisks need 10 units, and this line
    // has 9.
    const auto r = generatePages({u"***BGM：**"}).result;
    EXPECT_NE(r.error.message.find(u"「***BGM：**」"), std::u16string::npos) << testing::utf8(r.error.message);
}

class ScriptFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name together keep tests that run at the same time out of
        // each other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("velmora-gen-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an aborted run could otherwise add files to
        // the counts.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Binary mode keeps CR LF as it is on disk. A file that cannot be opened reads as an empty
    // string.
    static std::string readFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::size_t fileCount() const
    {
        // Counts the direct entries of the folder, so a forgotten temporary file raises the number
        // by one.
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir_), {}));
    }

    std::filesystem::path dir_;
};

TEST_F(ScriptFileTest, SuccessWritesTheSameBytesAsTheStream)
{
    // The first text belongs to no page; page 1 is the element at index 1.
    const std::vector<std::u16string> texts = {u"", u"こんにちは\r\n***一時停止***"};
    const auto path = dir_ / "story.as";
    ASSERT_TRUE(writeScriptFile(texts, path).ok);
    std::ostringstream out;
    generateScript(texts, out);
    EXPECT_EQ(readFile(path), out.str());
    EXPECT_EQ(fileCount(), 1u);
}

TEST_F(ScriptFileTest, FailureLeavesAnExistingScriptAndNoTemporaryFile)
{
    const auto path = dir_ / "story.as";
    // The unnamed stream is destroyed at the end of this statement, so the old content is flushed
    // and the file closed before the generator runs.
    std::ofstream(path, std::ios::binary) << "old script";
    const auto result = writeScriptFile({u"", u"a", u"***計算：A"}, path);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.page, 2);
    // Page 1 was good and only page 2 failed, so a writer that wrote straight into the target
    // would already have destroyed the old script.
    EXPECT_EQ(readFile(path), "old script");
    EXPECT_EQ(fileCount(), 1u);
}

TEST_F(ScriptFileTest, FailureWithoutAnExistingScriptLeavesNothing)
{
    EXPECT_FALSE(writeScriptFile({u"", u"\u00A5"}, dir_ / "story.as").ok);
    EXPECT_EQ(fileCount(), 0u);
}

TEST_F(ScriptFileTest, MissingFolderIsReported)
{
    const auto result = writeScriptFile({u"", u"a"}, dir_ / "no" / "story.as");
    EXPECT_FALSE(result.ok);
    // Page 0 marks a fault that belongs to no page; here the folder for the script does not exist.
    EXPECT_EQ(result.error.page, 0);
    EXPECT_FALSE(result.error.message.empty());
}

} // namespace
} // namespace velmora
