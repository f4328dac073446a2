// The shortcuts of the route search's states: comparing only the variables a
// game wrote gives the same compact state as comparing them all, and a node
// reused by assignFrom becomes the node it copies.
#include <gtest/gtest.h>

#include <random>

#include "game_support.h"
#include "player/key_names.h"
#include "player/route_state.h"

namespace velmora::player {
namespace {

using testing::generate;

// Every command that writes a variable the way the pages do: calculations,
// strings, conditions, saves and loads.
const std::vector<std::u16string> kPages = {
    u"はじめ\r\n***計算：D.1=D.1+1***\r\n***計算：Name=\"abc\"***\r\n***セーブ：one***\r\n***選択肢X3***\r\n"
    u"***選択肢：1->2***\r\n***選択肢：2->3***\r\n***選択肢：3->1***",
    u"***計算：D.2=D.2+D.1***\r\n***ロード：one***\r\n***一時停止***\r\n***ページ移動：1***",
    u"***条件開始：D.1>2***\r\n***計算：Mine=Mine+3***\r\n***条件終了***\r\n***一時停止***\r\n***ページ移動：1***"};

TEST(RouteStateReuse, WrittenVariablesAloneGiveTheSameStateAndAssignFromCopies)
{
    ScriptLineTable lines;
    auto program = compileScript(generate(kPages, &lines));
    RouteNode root(program, &lines);
    ASSERT_EQ(root.engine.run(1'000'000), RunStatus::KeyWait);
    RouteNode templ(root);
    templ.engine.clearWritten();
    StateCodec codec(templ);
    RouteNode work(templ), scratch(templ);
    std::mt19937 rng(7);
    int compared = 0;
    for (int walk = 0; walk < 30; ++walk) {
        work.assignFrom(templ);
        for (int step = 0; step < 12; ++step) {
            const KeyWait w = work.engine.keyWait();
            work.host.releaseAll();
            work.host.tap(w.choice ? kKeyDigit1 + static_cast<int>(rng() % static_cast<unsigned>(w.number))
                                   : kKeySpace);
            if (work.engine.run(1'000'000) != RunStatus::KeyWait)
                break;
            const std::string bytes = codec.encode(work);
            ASSERT_EQ(bytes, codec.encode(work, true)) << "walk " << walk << ", step " << step;
            // Decoded onto a reused node, the state is the same again.
            scratch.assignFrom(templ);
            codec.decode(bytes, scratch);
            EXPECT_EQ(codec.encode(scratch, true), bytes);
            scratch.assignFrom(work);
            EXPECT_TRUE(scratch.engine.state() == work.engine.state()) << "walk " << walk << ", step " << step;
            EXPECT_EQ(scratch.host.now(), work.host.now());
            ++compared;
        }
    }
    EXPECT_GT(compared, 100);
}

} // namespace
} // namespace velmora::player
