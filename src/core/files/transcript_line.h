#pragma once
// The lines of a play transcript as the player writes them and the journey
// files keep them, worded here and read back here, so that a change of wording
// is made once for both:
//
//   ページ 3                                    a page was entered
//   文章: …   タイトル: …   ダイアログ「…」: …   the game's own text
//   終了: ゲームが終わりました（スクリプト 12 行目、ページ 4 の 5 行目）
//
// A line that is not the game's own text may end with a place. The player
// words it with the script line; a journey keeps it without, because script
// lines change with every edit: "（ページ 4 の 5 行目）", "（ページ 4 の終わり）".
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

inline constexpr std::u16string_view TextLineHead = u"文章: ";
inline constexpr std::u16string_view TitleLineHead = u"タイトル: ";
inline constexpr std::u16string_view DialogLineHead = u"ダイアログ「";

// A transcript line that is the game's own text: never read for a place or
// rewritten, whatever it holds.
bool isGameTextLine(std::u16string_view line);

// "ページ N", and N back from such a line (nothing for any other line).
std::u16string pageEnteredLine(int page);
std::optional<int> pageEnteredIn(std::u16string_view line);

struct TranscriptPlace {
    std::optional<int> scriptLine;   // none: as a journey keeps it
    int page = 0;                    // 0: no page
    int pageLine = 0;                // 0: the end of the page
    bool operator==(const TranscriptPlace&) const = default;
};

// "（スクリプト N 行目、ページ P の L 行目）", "（…、ページ P の終わり）" for line 0,
// "（スクリプト N 行目）" without a page; without the script line
// "（ページ P の L 行目）" or "（ページ P の終わり）", and "" with neither.
std::u16string placeText(const TranscriptPlace& place);

// The place a line ends with, as placeText words it, and where it begins.
struct PlaceInLine {
    std::size_t start = 0;
    TranscriptPlace place;
};
std::optional<PlaceInLine> placeAtEnd(std::u16string_view line);

} // namespace velmora
