#pragma once
// The synthetic benchmark scenarios, all from one builder: by default 10,000
// pages of 40 lines, Japanese text mixed with every command kind in the form
// the insertion dialogs write. A ScenarioMix changes the lines, the headings
// and how each page goes on, for benchmarks that need another shape.
#include <functional>
#include <string>
#include <vector>

#include "core/files/scenario_file.h"
#include "core/text/text.h"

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

struct ScenarioMix {
    int pages = PageCount;
    // Lines of each page taken in turn from texts and commands: every third
    // line is a command.
    int lines = LinesPerPage;
    const std::vector<std::u16string>* commands = &CommandLines;
    const std::vector<std::u16string>* texts = &TextLines;
    // Page p's commands start at the p-th of the list; otherwise the list goes
    // round through the whole scenario.
    bool commandsFromPage = false;
    // What follows "p:" in page p's entry.
    std::function<std::u16string(int page)> heading = [](int) { return std::u16string(u"場面"); };
    // Lines after those (CR LF between them), such as the page's way on; none when unset.
    std::function<std::u16string(int page)> closing;
};

inline ScenarioData makeScenario(const ScenarioMix& mix = {})
{
    const auto& commands = *mix.commands;
    const auto& texts = *mix.texts;
    ScenarioData data;
    std::size_t command = 0, text = 0;
    for (int page = 1; page <= mix.pages; ++page) {
        data.entries.push_back(decimal(page) + u":" + mix.heading(page));
        if (mix.commandsFromPage)
            command = static_cast<std::size_t>(page);
        std::u16string body;
        for (int line = 0; line < mix.lines; ++line) {
            if (line > 0)
                body += u"\r\n";
            body += line % 3 == 2 ? commands[command++ % commands.size()] : texts[text++ % texts.size()];
        }
        if (mix.closing)
            body += (mix.lines > 0 ? u"\r\n" : u"") + mix.closing(page);
        data.texts.push_back(std::move(body));
    }
    return data;
}

} // namespace velmora::bench
