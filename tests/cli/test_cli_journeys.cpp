// velmora-cli test: recording journeys beside the scenario and replaying them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "cli_runner.h"

namespace {

using velmora::testing::CliScratchTest;
using velmora::testing::readBytes;
using velmora::testing::scenarioBytes;
using velmora::testing::writeBytes;
namespace fs = std::filesystem;

// Each test keeps its scenario in game.ssf; the command reads and writes game.journeys beside it.
// Calling write again replaces the scenario but leaves the recorded journeys, which is how a
// changed text meets an old record.
class CliJourneys : public CliScratchTest {
protected:
    std::string write(const std::vector<std::u16string>& pages)
    {
        writeBytes(dir_ / "game.ssf", scenarioBytes(pages));
        return (dir_ / "game.ssf").string();
    }
};

// Page 1 branches: key 1 leads to page 2 and key 2 to page 3. Page 2 pauses before its end, so its
// journey takes one SPACE more than the other.
const std::vector<std::u16string> kGame = {u"森\r\n***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***",
                                           u"小屋\r\n***一時停止***\r\n***終了***", u"川\r\n***終了***"};

TEST_F(CliJourneys, RecordsThenReplaysUntilTheTextChanges)
{
    auto game = write(kGame);
    auto recorded = run({"test", game, "--record", "小屋へ", "--keys", "1 SPACE SPACE"});
    EXPECT_EQ(recorded.exitCode, 0) << recorded.err;
    EXPECT_NE(recorded.out.find("道「小屋へ」を記録しました"), std::string::npos) << recorded.out;
    EXPECT_EQ(run({"test", game, "--record", "川へ", "--keys", "2 SPACE"}).exitCode, 0);
    std::string file = readBytes(dir_ / "game.journeys");
    EXPECT_NE(file.find("journey 小屋へ\nstart 1\nkeys 1 SPACE SPACE\n| "), std::string::npos) << file;
    EXPECT_NE(file.find("| 文章: 小屋\n"), std::string::npos) << file;

    auto same = run({"test", game});
    EXPECT_EQ(same.exitCode, 0) << same.out << same.err;
    // The whole output is compared, so a journey that matches its record adds no line of its own.
    EXPECT_EQ(same.out, "道 2 本: 記録と同じ 2、違う 0\n");

    // Only page 2 changes. The journey through page 3 never shows it and must still match, which
    // gives one the same and one different.
    auto changed = kGame;
    changed[1] = u"古い小屋\r\n***一時停止***\r\n***終了***";
    write(changed);
    auto differs = run({"test", game});
    EXPECT_EQ(differs.exitCode, 1);
    EXPECT_NE(differs.out.find("道「小屋へ」: 表示が記録と違います\n--- 道「小屋へ」（記録）\n+++ 道「小屋へ」（いま）\n@@"),
              std::string::npos)
        << differs.out;
    EXPECT_NE(differs.out.find("\n-文章: 小屋\n+文章: 古い小屋\n"), std::string::npos) << differs.out;
    EXPECT_NE(differs.out.find("道 2 本: 記録と同じ 1、違う 1\n"), std::string::npos) << differs.out;
}

TEST_F(CliJourneys, AJourneyWithUnreadableKeysCannotBeReplayed)
{
    auto game = write(kGame);
    // The file itself can be read here, and only the key name ENTER is unknown. The failure
    // therefore belongs to the journey and is reported on stdout, whereas the garbage line below
    // makes the whole file unreadable and is reported on stderr with its line number.
    writeBytes(dir_ / "game.journeys", "journey x\nkeys 1 ENTER\n| ページ 1\n");
    auto r = run({"test", game});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("道「x」: 遊び直せません"), std::string::npos) << r.out;
    writeBytes(dir_ / "game.journeys", "garbage\n");
    auto bad = run({"test", game});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("game.journeys: 1行目: この行は道の記録として読めません"), std::string::npos) << bad.err;
}

TEST_F(CliJourneys, UsageErrors)
{
    // In turn: no scenario, --keys without --record, an unknown key name, an unknown option. a.ssf
    // is never created, yet the exit code is 2 and not 1, so the arguments are judged before the
    // file matters. ENTER on the command line is a usage error, unlike ENTER in a stored journey.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"test"}, {"test", "a.ssf", "--keys", "1"},
          {"test", "a.ssf", "--record", "x", "--keys", "1 ENTER"}, {"test", "a.ssf", "--frob"}}) {
        auto r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_EQ(r.out, "");
    }
}

// What cannot be read back as it was written is refused with its line, and
// a record over such a file leaves it as it is.
TEST_F(CliJourneys, AFileThatWouldBeMisreadIsRefusedAndKept)
{
    auto game = write(kGame);
    const std::string journey = "journey 川へ\nstart 1\nkeys 2 SPACE\n| ページ 1\n";
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"CR only", "# Velmora journeys 1\r\rjourney 川へ\rstart 1\r", "game.journeys: 1行目: 行の途中に CR があります"},
        {"CP932", journey + "| 文章: \x90\x58\n", "game.journeys: 5行目: UTF-8 として読めないバイトがあります"},
        {"Latin-1", "# Velmora journeys 1\n\njourney caf\xE9\n", "game.journeys: 3行目: UTF-8 として読めないバイトがあります"},
        {"version 999", "# Velmora journeys 999\n\n" + journey, "game.journeys: 1行目: この版の道の記録は読めません"},
    };
    for (const Case& c : cases) {
        writeBytes(dir_ / "game.journeys", c.bytes);
        // Recording has to read the existing file as well, so it must refuse the same bytes with
        // the same message instead of replacing them.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"test", game}, {"test", game, "--record", "小屋へ", "--keys", "1 SPACE SPACE"}}) {
            const auto r = run(args);
            EXPECT_EQ(r.exitCode, 1) << c.what;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
            // Comparing inside EXPECT_TRUE keeps the raw, partly invalid bytes out of the failure
            // message.
            EXPECT_TRUE(readBytes(dir_ / "game.journeys") == c.bytes) << c.what;
        }
    }
}

#ifndef _WIN32
// A journey file that is no file, or too large, is named for what it is.
TEST_F(CliJourneys, WhatStandsInPlaceOfTheFileIsNamed)
{
    auto game = write(kGame);
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. An ASSERT inside
        // one returns from that lambda only; the loop in the test goes on.
        void (*make)(const fs::path&);
        const char* words;
    };
    // The device is reached through a symlink, so the answer must describe the link's target. The
    // huge file is only resized to 65 << 20 bytes, one step of 1 << 20 above the limit, without
    // writing its contents.
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "フォルダー"},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "名前付きパイプ (FIFO)"},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "デバイス"},
        {"huge", [](const fs::path& p) { writeBytes(p, ""); fs::resize_file(p, 65u << 20); }, "大きすぎます (65 MB。上限は 64 MB)"},
    };
    for (const Case& c : cases) {
        const fs::path file = dir_ / "game.journeys";
        // Clears what the previous case made, whether folder, FIFO or link. For a link this
        // removes the link and not /dev/zero.
        fs::remove_all(file);
        c.make(file);
        const auto r = run({"test", game});
        EXPECT_EQ(r.exitCode, 1) << c.what;
        EXPECT_NE(r.err.find("game.journeys: 道の記録のファイルを読めません: "), std::string::npos) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.words), std::string::npos) << c.what << ": " << r.err;
    }
}
#endif

// A record the reader would refuse is not written: the file stays as it
// was and every journey in it can still be replayed.
TEST_F(CliJourneys, ARecordPastWhatTheReaderTakesIsRefused)
{
    // Each key shows 20,000 kanji (60 KB in UTF-8); 1,200 keys make 73 MB.
    const std::u16string line(2000, u'字');
    std::u16string page;
    for (int k = 0; k < 10; ++k)
        page += line + u"\r\n";
    // The page waits for a key and then moves to itself, so each SPACE shows all of its text once
    // more and the record grows with the number of keys.
    auto game = write({page + u"***一時停止***\r\n***ページ移動：1***"});
    ASSERT_EQ(run({"test", game, "--record", "短い", "--keys", "SPACE"}).exitCode, 0);
    const std::string before = readBytes(dir_ / "game.journeys");
    std::string keys;
    // The kanji alone come to 1,200 x 60,000 = 72,000,000 bytes, already more than 64 x 1,048,576
    // = 67,108,864. The message counts in units of 1,048,576 bytes, hence its 70 MB.
    for (int k = 0; k < 1200; ++k)
        keys += "SPACE ";
    // The step limit is set very high so that the size of the record, and not the number of steps,
    // is what ends this command.
    const auto r = run({"test", game, "--record", "長い", "--keys", keys, "--max-steps", "2000000000"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("game.journeys: 道の記録を書けません: 記録が 70 MB になり"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("読み込める大きさの上限 64 MB を超えます"), std::string::npos) << r.err;
    EXPECT_TRUE(readBytes(dir_ / "game.journeys") == before);
    // Equal bytes show the file was not touched; replaying it shows that the short journey is
    // still usable.
    const auto replay = run({"test", game});
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(replay.out, "道 1 本: 記録と同じ 1、違う 0\n");
}

// Replaying has a budget of time, as play has: past it the journeys left are
// counted as not played again, and the command fails saying so.
TEST_F(CliJourneys, ReplayingStopsAtItsTimeBudget)
{
    // A page that moves to itself without a key wait runs until a limit:
    // with steps enough, the time runs out first.
    auto game = write({u"回る\r\n***ページ移動：1***"});
    // With no keys each recording runs into its limit of 1,000 steps, and that still counts as a
    // successful record.
    for (const char* name : {"一", "二", "三"})
        ASSERT_EQ(run({"test", game, "--record", name, "--keys", "", "--max-steps", "1000"}).exitCode, 0);
    const auto started = std::chrono::steady_clock::now();
    // The second is shared by all the journeys. The first one uses it up, so it is counted as left
    // over together with the two after it: 0 the same, 0 different, 3 not played.
    const auto r = run({"test", game, "--max-steps", "1000000000000000", "--max-seconds", "1"});
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(r.exitCode, 1);
    // The bound is loose on purpose of slow machines: it shows that the replay stops, not how
    // exactly it keeps to one second.
    EXPECT_LT(took, std::chrono::seconds(20));
    EXPECT_NE(r.out.find("上限の 1 秒に達したため、道「一」から後の 3 本は遊び直していません\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("道 3 本: 記録と同じ 0、違う 0、調べ残し 3\n"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("上限の 1 秒に達しました。調べ残しがあります。"), std::string::npos) << r.err;
    // A budget of 0 seconds does not end the replay at once. With the 1,000 steps used for
    // recording, all three journeys match again.
    EXPECT_EQ(run({"test", game, "--max-seconds", "0", "--max-steps", "1000"}).exitCode, 0);
}

} // namespace
