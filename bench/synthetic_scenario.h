#pragma once
// The synthetic benchmark scenario: 10,000 pages of 40 lines, Japanese text
// mixed with every command kind in the form the insertion dialogs write.
#include <string>
#include <vector>

#include "core/scenario_file.h"
#include "core/text.h"

namespace velmora::bench {

inline constexpr int PageCount = 10000;
inline constexpr int LinesPerPage = 40;

// Every command kind once, in the form the insertion dialogs write.
inline const std::vector<std::u16string> CommandLines = {
    u"***一時停止***", u"***ページ移動：12***", u"***擬似改ページ***", u"***選択肢X2***",
    u"***選択肢：1->3***", u"***選択肢：2->4***", u"***条件開始：(D.1=1) And (D.2=>3)***", u"***条件終了***",
    u"***終了***", u"***文章表示速度：20***", u"***タイトル：第一章　旅立ち***",
    u"***フォント：ＭＳ Ｐゴシック；16；太字***", u"***文字色：赤***", u"***背景色：自作色(10；200；35)***",
    u"***背景画像：bg1.bmp；640X480***", u"***背景画像：bg2.bmp；320X240；効果2B***",
    u"***キャラクター：chara.bmp；100X50；120X200***", u"***効果音：door.wav***", u"***BGM：town.mid***",
    u"***演奏中止***", u"***セーブ：save1***", u"***ロード：save1***", u"***クイックセーブON3：quick3***",
    u"***クイックセーブOFF3***", u"***計算：D.1=D.1+1***"};

inline const std::vector<std::u16string> TextLines = {
    u"　朝の光が窓から差し込み、少女はゆっくりと目を覚ました。", u"「おはよう。今日はどこへ行こうか」",
    u"彼は静かに扉を開けて、長い廊下の先を見つめた。", u"遠くで鐘の音が鳴り響いている。", u""};

inline ScenarioData makeScenario()
{
    ScenarioData data;
    std::size_t command = 0, text = 0;
    for (int page = 1; page <= PageCount; ++page) {
        data.entries.push_back(decimal(page) + u":場面");
        std::u16string body;
        for (int line = 0; line < LinesPerPage; ++line) {
            if (line > 0)
                body += u"\r\n";
            body += line % 3 == 2 ? CommandLines[command++ % CommandLines.size()] : TextLines[text++ % TextLines.size()];
        }
        data.texts.push_back(std::move(body));
    }
    return data;
}

} // namespace velmora::bench
