/*
 * Turns the outcome of a run to a line into Japanese wording, drawing only on the LineScreen
 * handed in. A message is chosen from the route and another from the stop, independently, so both
 * can appear.
 */
#include "player/line_screen_text.h"

#include "core/text/text.h"
#include "player/player_text.h"

namespace velmora::player {

std::vector<std::u16string> screenNotices(const LineScreen& s)
{
    std::vector<std::u16string> notes;
    if (s.route == ScreenRoute::NotFound)
        notes.push_back(u"ゲームの最初からこのページに着く道筋が見つからないので、変数をすべて 0 にしてページから始めた推測です");
    else if (s.route == ScreenRoute::Cut)
        notes.push_back(u"道筋を探しきれなかったので、変数をすべて 0 にしてページから始めた推測です");
    // Line and KeyWait add nothing, being the stops that were asked for; a guessed route has
    // already left its notice above.
    switch (s.stop) {
    case ScreenStop::Line:
    case ScreenStop::KeyWait:
        break;
    case ScreenStop::Choice:
        notes.push_back(u"この行の前の選択肢でキーを待っています。どの選択肢を選ぶかで先が変わるので、選択肢の画面です");
        break;
    case ScreenStop::LeftPage:
        notes.push_back(u"この行に着く前に別のページへ移りました");
        break;
    case ScreenStop::Ended:
        notes.push_back(u"この行に着く前にゲームが終わりました");
        break;
    case ScreenStop::TooLong:
        notes.push_back(u"この行に着く前にキーを待たずに長く動き続けたので止めました");
        break;
    case ScreenStop::Error:
        notes.push_back(u"エラー: " + describeError(s.error));
        break;
    }
    return notes;
}

std::u16string routeText(const LineScreen& s)
{
    if (s.keys.empty())
        return u"（キーは要りません）";
    std::u16string text;
    // The separator depends on text, so the keys "SPACE", "1" give "SPACE 1" with no leading
    // blank.
    for (const std::string& key : s.keys)
        text += (text.empty() ? u"" : u" ") + fromUtf8(key);
    return text;
}

} // namespace velmora::player
