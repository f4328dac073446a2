/*
 * Checks that the places and page lines put into a transcript can be read back from it. placeText
 * words a place as a suffix and placeAtEnd finds it again at the end of a line; pageEnteredLine
 * and pageEnteredIn do the same for a whole line. Renumbering journeys depends on that reading
 * being strict, since game text in the transcript may look alike.
 */
#include "core/files/transcript_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/files/journey_file.h"

namespace velmora {
namespace {

TEST(TranscriptPlace, EveryWordedPlaceReadsBackAsItsFields)
{
    const std::vector<TranscriptPlace> places = {
        {12, 3, 2}, {12, 3, 0}, {12, 0, 0}, {0, 1, 1}, {std::nullopt, 3, 2}, {std::nullopt, 32767, 0}, {7, 40, 123},
    };
    for (const auto& place : places) {
        const std::u16string head = u"終了: ゲームが終わりました";
        const std::u16string line = head + placeText(place);
        const auto read = placeAtEnd(line);
        ASSERT_TRUE(read) << testing::PrintToString(line);
        // The start is where the suffix begins, so cutting there gives the message alone.
        EXPECT_EQ(read->start, head.size());
        EXPECT_EQ(read->place, place);
    }
}

TEST(TranscriptPlace, WordsThePlayersAndTheJourneysForms)
{
    EXPECT_EQ(placeText({12, 3, 2}), u"（スクリプト 12 行目、ページ 3 の 2 行目）");
    EXPECT_EQ(placeText({12, 3, 0}), u"（スクリプト 12 行目、ページ 3 の終わり）");
    EXPECT_EQ(placeText({12, 0, 5}), u"（スクリプト 12 行目）");
    EXPECT_EQ(placeText({std::nullopt, 3, 2}), u"（ページ 3 の 2 行目）");
    EXPECT_EQ(placeText({std::nullopt, 0, 2}), u"");
}

TEST(TranscriptPlace, ReadsNoPlaceFromTheGamesOwnTextOrFromOtherParentheses)
{
    // Lines quoting the game are refused by their beginning, even where the ending is a perfect
    // place. The others fail on a leading zero, page 0, text after the parenthesis or missing
    // parts.
    for (std::u16string_view line : {u"文章: 森へ（ページ 3 の 2 行目）", u"タイトル: （ページ 1 の終わり）",
                                     u"ダイアログ「a」: （ページ 1 の 1 行目） → OK", u"終了（ページ 03 の 2 行目）",
                                     u"終了（ページ 0 の 2 行目）", u"終了（ページ 3 の 2 行目）。", u"終了（ページ 3 の）",
                                     u"終了（スクリプト 行目）", u"終了（メモ）", u"終了）"})
        EXPECT_FALSE(placeAtEnd(line)) << testing::PrintToString(std::u16string(line));
}

TEST(TranscriptPageEntered, ReadsBackOnlyTheLineItWrites)
{
    EXPECT_EQ(pageEnteredLine(42), u"ページ 42");
    EXPECT_EQ(pageEnteredIn(pageEnteredLine(42)), 42);
    for (std::u16string_view line : {u"ページ", u"ページ ", u"ページ 4a", u"ページ 04", u"ページ 4 の終わり"})
        EXPECT_FALSE(pageEnteredIn(line)) << testing::PrintToString(std::u16string(line));
}

TEST(TranscriptPlace, RenumberingJourneysRewritesThePagesOfTheirPlacesAndNothingElse)
{
    std::vector<Journey> journeys{{u"道", 2, u"1", {pageEnteredLine(2), u"文章: ページ 2", u"終了（ページ 2 の 5 行目）",
                                                  u"停止（ページ 3 の終わり）", u"停止（ページ 9 の終わり）"}}};
    // Index 0 of the list is page 1: page 2 becomes 3, while the 0 for page 3 leaves its number
    // standing, as does page 9 beyond the list.
    renumberJourneys(journeys, {1, 3, 0});
    EXPECT_EQ(journeys[0].startPage, 3);
    EXPECT_EQ(journeys[0].transcript, (std::vector<std::u16string>{u"ページ 3", u"文章: ページ 2", u"終了（ページ 3 の 5 行目）",
                                                                  u"停止（ページ 3 の終わり）", u"停止（ページ 9 の終わり）"}));
}

} // namespace
} // namespace velmora
