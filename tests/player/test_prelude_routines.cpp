// The prelude's routines run on generated scripts: pauses, choices with held
// keys, quick save, the save/load round trip and the exit question.
#include <gtest/gtest.h>

#include "game_support.h"
#include "player/route_explorer.h"

using namespace velmora;
using namespace velmora::player;
using namespace velmora::player::testing;

namespace {

TEST(Prelude, StartsInWindowModeAndPrintsPageOne)
{
    // The one SPACE answers the key wait that the end command makes before the game closes.
    Game g({u"こんにちは\r\n***終了***"}, "SPACE");
    ASSERT_EQ(g.play().end, PlayEnd::Ended) << g.transcript();
    EXPECT_EQ(g.transcript(),
              "タイトル: 起動モード選択\n"
              "タイトル: \n"
              "ページ 1\n"
              "文章: こんにちは\n"
              "キー待ち → SPACE\n"
              "終了: ゲームが終わりました（スクリプト 239 行目、ページ 1 の 2 行目）\n");
    EXPECT_EQ(g.session.engine().state().windows[0].size, (Size{640, 480}));
    EXPECT_EQ(g.var("MainWindow"), 0);
}

TEST(Prelude, APauseEndsOnlyOnAFreshSpace)
{
    // Space held from before the pause does not end it; it must be let go first.
    auto program = compileScript(generate({u"a\r\n***一時停止***\r\nb\r\n***終了***"}));
    HeadlessHost host;
    Engine engine(program, host);
    ASSERT_EQ(engine.run(100000), RunStatus::KeyWait);
    host.press(kKeySpace);
    // From here a key wait no longer returns from run, so the script's own loop goes on looking at
    // the held keys and only the step budget stops it.
    engine.setPauseAtKeyWaits(false);
    engine.run(20000);
    EXPECT_EQ(engine.state().page, 1);
    EXPECT_FALSE(engine.ended());
    host.release(kKeySpace);   // the pause returns on the next press only after this
    engine.run(2000);
    EXPECT_FALSE(engine.ended());
    host.press(kKeySpace);
    engine.run(2000);
    host.release(kKeySpace);
    // The end command waits for a key as well, so the press that ended the pause is not enough and
    // a second one is needed.
    host.press(kKeySpace);
    EXPECT_EQ(engine.run(100000), RunStatus::Ended);
}

TEST(Prelude, ChoiceTakesKeysUpToNumberAndTheHighestHeldDigit)
{
    std::vector<std::u16string> pages = {
        u"***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***\r\n***終了***",
        u"二\r\n***終了***",
        u"三\r\n***終了***",
    };
    Game tooHigh(pages, "5 2 SPACE");   // 5 > Number is ignored, the choice waits again
    tooHigh.play();
    EXPECT_NE(tooHigh.transcript().find("選択肢 1〜2 → 5\n選択肢 1〜2 → 2\nページ 3\n文章: 三"), std::string::npos)
        << tooHigh.transcript();

    // The same pages run on a bare engine, because a key list gives one key at a time and this
    // case needs two held together. Key 2 leads to page 3; had 1 counted, the game would be on
    // page 2.
    auto program = compileScript(generate(pages));
    HeadlessHost host;
    Engine engine(program, host);
    engine.setPauseAtKeyWaits(false);
    host.press(kKeyDigit1);
    host.press(kKeyDigit1 + 1);   // 1 and 2 held: the higher one counts
    engine.run(200000);
    EXPECT_EQ(engine.state().page, 3);
    EXPECT_EQ(engine.intVariable("GoPage"), 2);
}

TEST(Prelude, AHeldDigitAnswersTheNextChoiceAtOnce)
{
    // Both answers on page 1 lead to page 2, where the answers part: 1 goes to page 3 and 2 to
    // page 4. Page 4 is therefore reached only if the key still held from the first choice answers
    // the second.
    std::vector<std::u16string> pages = {
        u"***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->2***",
        u"***選択肢X2***\r\n***選択肢：1->3***\r\n***選択肢：2->4***",
        u"三\r\n***終了***",
        u"四\r\n***終了***",
    };
    auto program = compileScript(generate(pages));
    HeadlessHost host;
    Engine engine(program, host);
    engine.setPauseAtKeyWaits(false);
    host.press(kKeyDigit1 + 1);   // held through both choices
    engine.run(200000);
    EXPECT_EQ(engine.state().page, 4);
}

TEST(Prelude, SaveAndLoadShiftTheVariablesByOneLine)
{
    // *DataLoad reads line Cnt+1 into D.Cnt with notepad lines numbered from 0,
    // so a round trip moves every value down one element and D.99 reads the
    // empty line after the text.
    Game g({u"***計算：D.0=10:D.1=11:D.2=12:D.99=99***\r\n***セーブ：save1***\r\n"
            u"***計算：D.0=0:D.1=0:D.2=0***\r\n***ロード：save1***\r\n***終了***"},
           "SPACE");
    // The script sets D.0 to D.2 to 0 between save and load, so the values found afterwards can
    // only come from the file.
    ASSERT_EQ(g.play().end, PlayEnd::Ended) << g.transcript();
    auto saved = g.session.host().writtenFiles().at("save1");
    EXPECT_EQ(saved.substr(0, 12), "10\r\n11\r\n12\r\n");
    // D.0 to D.2 take 4 bytes each, 12 in all; D.3 to D.98 are 96 lines of "0" with a line end, 3
    // bytes each; "99" with its line end takes 4. The sum is 304.
    EXPECT_EQ(saved.size(), 12u + 96 * 3 + 4);   // exactly the text: 96 zeros and "99"
    EXPECT_EQ(saved.substr(saved.size() - 4), "99\r\n");
    EXPECT_EQ(g.d(0), 11);
    EXPECT_EQ(g.d(1), 12);
    // D.2 receives the saved D.3, which was 0, and in the same way D.98 receives the 99 saved from
    // D.99.
    EXPECT_EQ(g.d(2), 0);
    EXPECT_EQ(g.d(98), 99);
    EXPECT_EQ(g.d(99), 0);
}

TEST(Prelude, LoadWithoutAFileChangesNothing)
{
    // The game must also reach its end, so loading a file that does not exist is no runtime error.
    Game g({u"***計算：D.5=3***\r\n***ロード：nofile***\r\n***終了***"}, "SPACE");
    ASSERT_EQ(g.play().end, PlayEnd::Ended);
    EXPECT_EQ(g.d(5), 3);
}

// The parameter is the slot number, which picks the function key, the command and the file name
// alike.
class QuickSave : public ::testing::TestWithParam<int> {};

TEST_P(QuickSave, FunctionKeySavesToItsSlotAndConfirms)
{
    int n = GetParam();
    std::u16string slot = fromUtf8(std::to_string(n));
    // For slot 3 the command names file q3 and the keys are "F3 SPACE SPACE": F3 saves during the
    // pause, the first SPACE ends the pause and the second answers the end command.
    Game g({u"***計算：D.0=7***\r\n***クイックセーブON" + slot + u"：q" + slot + u"***\r\n***一時停止***\r\n***終了***"},
           "F" + std::to_string(n) + " SPACE SPACE");
    ASSERT_EQ(g.play().end, PlayEnd::Ended) << g.transcript();
    EXPECT_EQ(g.session.host().writtenFiles().at("q" + std::to_string(n)).substr(0, 3), "7\r\n");
    EXPECT_NE(g.transcript().find("ダイアログ「セーブ」: セーブしました。 → OK"), std::string::npos);
    EXPECT_EQ(g.var("QuickSave"), 0);
}

// Range leaves out its upper bound, so the slots run from 1 to 9.
INSTANTIATE_TEST_SUITE_P(Slots, QuickSave, ::testing::Range(1, 10));

TEST(Prelude, FunctionKeyOfASlotThatIsOffDoesNothing)
{
    // F2 is used up at the pause without effect; the two SPACE keys then end the pause and the
    // game.
    Game g({u"***クイックセーブON2：q2***\r\n***クイックセーブOFF2***\r\n***一時停止***\r\n***終了***"}, "F2 SPACE SPACE");
    ASSERT_EQ(g.play().end, PlayEnd::Ended);
    EXPECT_TRUE(g.session.host().writtenFiles().empty());
}

TEST(Prelude, EscapeAsksAndNoGoesOn)
{
    // The first ESC is pressed at the pause, and after NO the same pause still needs its SPACE.
    // The second ESC comes at the end command's wait, where YES closes the game.
    Game g({u"a\r\n***一時停止***\r\nb\r\n***終了***"}, "ESC NO SPACE ESC YES");
    ASSERT_EQ(g.play().end, PlayEnd::Ended);
    EXPECT_NE(g.transcript().find("ダイアログ「終了の確認」: 終了しますか? → いいえ\nキー待ち → SPACE\n文章: b\n"
                                  "キー待ち → ESC\nダイアログ「終了の確認」: 終了しますか? → はい\n終了"),
              std::string::npos)
        << g.transcript();
}

TEST(Prelude, StartAtAPage)
{
    // The last argument is the page to start at, so the text of page 1 must not show up in the
    // transcript.
    Game g({u"一\r\n***終了***", u"二\r\n***終了***"}, "SPACE", 2);
    g.play();
    EXPECT_EQ(g.transcript().find("文章: 一"), std::string::npos);
    EXPECT_NE(g.transcript().find("ページ 2\n文章: 二"), std::string::npos);
}

TEST(Prelude, EndsWhenKeysRunOut)
{
    // With no keys at all the first pause cannot be answered, and play reports that as an end of
    // its own kind instead of waiting on.
    Game g({u"a\r\n***一時停止***\r\nb"}, "");
    EXPECT_EQ(g.play().end, PlayEnd::OutOfKeys);
    EXPECT_NE(g.transcript().find("キー待ち → キーが残っていないので終わります（スクリプト 239 行目、ページ 1 の 2 行目）"),
              std::string::npos)
        << g.transcript();
}

} // namespace

namespace {

TEST(Routes, FindLoopsThatNeverWaitAndReportEveryPage)
{
    // Key 1 leads to page 2, which jumps to itself without a key wait; key 2 leads to the ending
    // on page 3; no command leads to page 4.
    ScriptLineTable lines;
    auto program = compileScript(generate({u"***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***",
                                           u"回る\r\n***ページ移動：2***", u"***終了***", u"届かない"},
                                          &lines));
    RouteReport r = exploreRoutes(program, &lines, RouteBudget{20'000, 10'000'000, 1000});
    EXPECT_EQ(r.reached, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.unreached, (std::vector<int>{4}));
    ASSERT_EQ(r.endlessLoops.size(), 1u);
    EXPECT_EQ(r.endlessLoops[0].keys, (KeySequence{"1"}));
    EXPECT_EQ(r.endlessLoops[0].page, 2);
    ASSERT_EQ(r.endings.size(), 1u);
    EXPECT_EQ(r.endings[0].keys, (KeySequence{"2", "SPACE"}));
    EXPECT_TRUE(r.hasErrors());
    // The endless loop does not use up the search: it is recognised and the other branch is still
    // explored to its end.
    EXPECT_TRUE(r.complete);
}

TEST(Routes, ShortestRouteCountsKeysAndGivesTheVariables)
{
    // Page 4 is reached by 2 directly or by 1 and a pause; the shorter wins.
    auto program = compileScript(generate({u"***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***",
                                           u"***一時停止***\r\n***ページ移動：4***",
                                           u"***計算：D.3=5:Mine=2***\r\n***ページ移動：4***", u"***終了***"}));
    // By way of page 2 the keys are "1" and "SPACE"; by way of page 3 the single key "2" is
    // enough.
    Arrival a = findRoute(program, 4);
    ASSERT_TRUE(a.found);
    EXPECT_EQ(a.keys, (KeySequence{"2"}));
    // The values are those page 3 sets on the chosen way. The list is compared as a whole, so the
    // prelude's own variables, such as GoPage, must not appear in it.
    EXPECT_EQ(a.values, (std::vector<std::pair<std::string, std::int32_t>>{{"D.3", 5}, {"Mine", 2}}));
}

} // namespace
