// velmora-cli check, run as the built program: one line per finding, JSON,
// and the exit code that tells whether there is an error.
#include <unistd.h>
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "core/cp932.h"

namespace velmora {
namespace {

using testing::CliRun;
using testing::lineCount;
using testing::runCli;
using testing::writeBytes;

std::string scenarioBytes(const std::vector<std::u16string>& pages)
{
    std::u16string text = std::u16string(1, static_cast<char16_t>(u'0' + pages.size())) + u"\r\n";
    for (std::size_t k = 0; k < pages.size(); ++k)
        text += u"\"" + std::u16string(1, static_cast<char16_t>(u'1' + k)) + u":\"\r\n\"" + pages[k] + u"\"\r\n";
    std::string bytes;
    EXPECT_TRUE(encodeCp932(text, bytes));
    return bytes;
}

class CliCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("velmora-cli-check-") + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    CliRun run(const std::vector<std::string>& args) { return runCli(dir_, args); }

    std::filesystem::path dir_;
};

TEST_F(CliCheck, ErrorsGiveOneLineEachAndExitOne)
{
    writeBytes(dir_ / "a.ssf", scenarioBytes({u"一\r\n***選択肢X1***\r\n***選択肢：1->?***", u"二"}));
    const auto r = run({"check", "a.ssf"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    ASSERT_EQ(lineCount(r.out), 2) << r.out;
    EXPECT_TRUE(r.out.starts_with("a.ssf: ページ 1, 行 3, 列 11: エラー: ")) << r.out;
    EXPECT_NE(r.out.find("\na.ssf: ページ 2: 情報: "), std::string::npos) << r.out;
}

TEST_F(CliCheck, WarningsAloneExitZeroAndASoundScenarioPrintsNothing)
{
    writeBytes(dir_ / "w.ssf", scenarioBytes({u"***メモ***"}));
    const auto warned = run({"check", "w.ssf"});
    EXPECT_EQ(warned.exitCode, 0);
    EXPECT_TRUE(warned.out.starts_with("w.ssf: ページ 1, 行 1, 列 1: 警告: ")) << warned.out;

    writeBytes(dir_ / "ok.ssf", scenarioBytes({u"一\r\n***ページ移動：2***", u"二\r\n***終了***"}));
    const auto sound = run({"check", "ok.ssf"});
    EXPECT_EQ(sound.exitCode, 0);
    EXPECT_TRUE(sound.out.empty()) << sound.out;
}

TEST_F(CliCheck, JsonListsRulePlaceAndMessage)
{
    writeBytes(dir_ / "a.ssf", scenarioBytes({u"***ページ移動：9***"}));
    const auto r = run({"check", "--json", "a.ssf"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.starts_with("[\n {\"file\": \"a.ssf\", \"rule\": \"missing-page\", \"severity\": \"error\", "
                                  "\"page\": 1, \"line\": 1, \"column\": 10, \"endColumn\": 11, \"message\": \""))
        << r.out;
    EXPECT_TRUE(r.out.ends_with("\"}\n]\n")) << r.out;

    writeBytes(dir_ / "ok.ssf", scenarioBytes({u"一"}));
    EXPECT_EQ(run({"check", "--json", "ok.ssf"}).out, "[]\n");
}

TEST_F(CliCheck, UsageErrorsAndUnreadableFiles)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{"check"}, {"check", "--frob", "a.ssf"},
                                                 {"check", "a.ssf", "b.ssf"}}) {
        const auto r = run(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
    }
    const auto missing = run({"check", "none.ssf"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("none.ssf"), std::string::npos) << missing.err;
    EXPECT_EQ(run({"check", "--help"}).exitCode, 0);
}

} // namespace
} // namespace velmora
