#pragma once
// The scenarios of the route search benchmarks: a 200-page branching story,
// 1,000 pages in chapters of 20 variables and a counter that loops for ever.
#include <algorithm>
#include <string>
#include <vector>

#include "core/text/text.h"

namespace velmora::bench {

// 200 pages; each prints, pauses, sometimes sets or clears a game variable,
// and offers two ways on, one of them only while D.1 is set.
inline std::vector<std::u16string> branchingScenario()
{
    constexpr int Pages = 200;
    std::vector<std::u16string> texts;
    for (int p = 1; p <= Pages; ++p) {
        auto page = [&](int n) { return decimal(std::min(n, Pages)); };
        std::u16string t = u"ページ" + decimal(p) + u"の文章です。\r\n***一時停止***\r\n";
        if (p % 7 == 0)
            t += u"***計算：D." + decimal(p % 5) + u"=1***\r\n";
        if (p % 11 == 0)
            t += u"***計算：D." + decimal(p % 5) + u"=0***\r\n";
        if (p == Pages) {
            texts.push_back(t + u"***終了***");
            continue;
        }
        t += u"***選択肢X2***\r\n***選択肢：1->" + page(p + 1) + u"***\r\n***条件開始：(D.1=1)***\r\n***選択肢：2->" +
             page(p + 3) + u"***\r\n***条件終了***\r\n***選択肢：2->" + page(p + 2) + u"***";
        texts.push_back(t);
    }
    return texts;
}

// 1,000 pages in chapters of 20 using D.0 to D.19 in turn: the chapter's
// first page offers two ways that add 1 or 2 to the chapter's variable, later
// pages pause and show a line only when the variable is above 1, the last one
// clears it before the next chapter.
inline std::vector<std::u16string> chapterScenario()
{
    constexpr int Pages = 1000;
    std::vector<std::u16string> texts;
    for (int p = 1; p <= Pages; ++p) {
        int start = (p - 1) / 20 * 20 + 1, k = (p - 1) % 20;
        std::u16string v = u"D." + decimal((p - 1) / 20 % 20);
        std::u16string t = u"ページ" + decimal(p) + u"の文章です。\r\n";
        auto next = [&](int n) { return u"***ページ移動：" + decimal(std::min(n, Pages)) + u"***"; };
        if (p == Pages)
            t += u"***終了***";
        else if (k == 0)
            t += u"***選択肢X2***\r\n***選択肢：1->" + decimal(p + 1) + u"***\r\n***選択肢：2->" + decimal(p + 2) + u"***";
        else if (k == 1 || k == 2)
            t += u"***計算：" + v + u"=" + v + u"+" + decimal(k) + u"***\r\n" + next(start + 3);
        else if (k == 19)
            t += u"***計算：" + v + u"=0***\r\n" + next(p + 1);
        else
            t += u"***条件開始：" + v + u">1***\r\n特別な文です。\r\n***条件終了***\r\n***一時停止***\r\n" + next(p + 1);
        texts.push_back(t);
    }
    return texts;
}

inline std::vector<std::u16string> counterScenario()
{
    return {u"***計算：D.1=D.1+1***\r\n***選択肢X2***\r\n***選択肢：1->1***\r\n***選択肢：2->2***", u"***終了***"};
}

} // namespace velmora::bench
