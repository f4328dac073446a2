// A recorded journey still passes after the pages are restructured and its
// page numbers follow, as the jumps do; one that passed the deleted page does
// not.
#include <gtest/gtest.h>

#include "core/document/restructure.h"
#include "game_support.h"
#include "player/journey_play.h"

namespace velmora::player {
namespace {

// Page 1 offers pages 2 and 3, page 2 pauses and moves on to 3, and page 3 stops on its second
// line, the place where the transcripts end.
ScenarioData scenario()
{
    return {{u"1:", u"2:", u"3:"},
            {u"始まり\r\n***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***",
             u"二ページ目\r\n***一時停止***\r\n***ページ移動：3***", u"終わり\r\n***計算：Stop***"}};
}

JourneyPlay play(const ScenarioData& data, const Journey& j)
{
    std::vector<std::u16string> slots{u""};
    slots.insert(slots.end(), data.texts.begin(), data.texts.end());
    ScriptLineTable lines;
    std::ostringstream out;
    generateScript(slots, out, &lines);
    return playJourney(compileScript(out.str()), &lines, j, {});
}

struct Case {
    Restructure operation;
    int current;
    bool passes;
};

class JourneyThroughRestructuring : public ::testing::TestWithParam<Case> {};

TEST_P(JourneyThroughRestructuring, KeepsItsTranscript)
{
    // The first journey takes choice 1 to page 2 and passes the pause there with SPACE; the second
    // starts on page 2, so it needs only the SPACE.
    std::vector<Journey> journeys = {{u"遠回り", 1, u"1 SPACE", {}}, {u"途中から", 2, u"SPACE", {}}};
    for (Journey& j : journeys)
        j.transcript = play(scenario(), j).transcript;
    // The last entry must name a page, or the transcripts would hold no number to follow: with
    // InsertBefore at 1, page 3 becomes 4 and the recorded place has to say so too.
    ASSERT_NE(journeys[0].transcript.back().find(u"（ページ 3 の 2 行目）"), std::u16string::npos)
        << toUtf8(journeys[0].transcript.back());
    auto after = restructure(GetParam().operation, scenario(), GetParam().current);
    ASSERT_TRUE(after);
    // 3 is the page count of scenario() before the operation.
    renumberJourneys(journeys, pageNumbersAfter(GetParam().operation, 3, GetParam().current));
    for (const Journey& j : journeys)
        EXPECT_EQ(play(after->data, j).transcript == j.transcript, GetParam().passes) << toUtf8(j.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, JourneyThroughRestructuring, ::testing::Values(
    Case{Restructure::InsertBefore, 1, true},
    Case{Restructure::InsertBefore, 3, true},
    Case{Restructure::InsertAfter, 2, true},
    Case{Restructure::MoveDown, 1, true},
    Case{Restructure::MoveUp, 3, true},
    // Both journeys pass page 2.
    Case{Restructure::Delete, 2, false}
));

TEST(JourneyTranscript, PlacesLoseTheirScriptLines)
{
    // The 文章 entry ends just like a place but is story text, so it stays whole.
    EXPECT_EQ(journeyTranscript({u"終了: 済（スクリプト 264 行目、ページ 4 の 5 行目）", u"終了: 済（スクリプト 12 行目）",
                                 u"文章: そのまま（スクリプト 3 行目）", u"エラー: x（スクリプト 9 行目、ページ 2 の終わり）"}),
              (std::vector<std::u16string>{u"終了: 済（ページ 4 の 5 行目）", u"終了: 済", u"文章: そのまま（スクリプト 3 行目）",
                                           u"エラー: x（ページ 2 の終わり）"}));
    // Line breaks within an entry become written escapes, which keeps the entry on one line.
    EXPECT_EQ(journeyTranscript({u"文章: a\rb\nc"}), (std::vector<std::u16string>{u"文章: a\\rb\\nc"}));
}

} // namespace
} // namespace velmora::player
