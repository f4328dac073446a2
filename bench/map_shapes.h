#pragma once
// Story map shapes for the layout benchmarks, each of `pages` pages with one
// text line and a fixed pseudo-random generator so runs compare:
// - Mix: the usual mix, every fourth page three choices (the next page, the
//   one after, a page anywhere), the others a page move to the next page;
// - Hub: every page offers the next page or one of five hub pages, and the
//   hubs offer four pages anywhere;
// - Random: every page offers two or three pages anywhere;
// - ThreeHubs: pages 1 to 3 are hubs that offer four pages anywhere, and
//   every other page's jumps go to the hubs (the next hub and one more),
//   so each hub has hundreds of incoming jumps within a few levels.
// The last page ends the game.
#include <cstdint>
#include <string>
#include <vector>

#include "core/files/scenario_file.h"
#include "synthetic_scenario.h"

namespace velmora::bench {

enum class MapShape { Mix, Hub, Random, ThreeHubs };

inline const char* shapeName(MapShape shape)
{
    switch (shape) {
    case MapShape::Mix: return "mix";
    case MapShape::Hub: return "hub";
    case MapShape::Random: return "random";
    case MapShape::ThreeHubs: return "3hubs";
    }
    return "";
}

inline std::u16string digitText(long long value)
{
    const std::string s = std::to_string(value);
    return std::u16string(s.begin(), s.end());
}

inline std::u16string choices(const std::vector<int>& targets)
{
    std::u16string text = u"***選択肢X" + digitText(static_cast<long long>(targets.size())) + u"***";
    for (std::size_t k = 0; k < targets.size(); ++k)
        text += u"\r\n***選択肢：" + digitText(static_cast<long long>(k + 1)) + u"->" + digitText(targets[k]) + u"***";
    return text;
}

inline ScenarioData mapShapeScenario(MapShape shape, int pages)
{
    static const std::vector<std::u16string> line = {u"朝の光が差し込む。"};
    std::uint32_t seed = 12345;
    auto next = [seed](int range) mutable {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    auto wayOn = [shape, pages, next](int k) mutable -> std::u16string {
        std::u16string text = u"ページ" + digitText(k) + u"の出来事。\r\n";
        if (k == pages)
            return text + u"***終了***";
        const int any = 1 + next(pages);
        switch (shape) {
        case MapShape::Mix:
            if (k % 4 == 0 && k + 2 <= pages)
                return text + choices({k + 1, k + 2, any});
            return text + u"***一時停止***\r\n***ページ移動：" + digitText(k + 1) + u"***";
        case MapShape::Hub: {
            const int hubStep = pages / 5 > 0 ? pages / 5 : 1;
            if (k % hubStep == 1 || hubStep == 1)
                return text + choices({any, 1 + next(pages), 1 + next(pages), 1 + next(pages)});
            return text + choices({k + 1, 1 + next(5) * hubStep});
        }
        case MapShape::ThreeHubs:
            if (k <= 3)
                return text + choices({any, 1 + next(pages), 1 + next(pages), 1 + next(pages)});
            return text + choices({1 + k % 3, 1 + (k + 1 + next(2)) % 3});
        case MapShape::Random:
            if (k % 2 == 0)
                return text + choices({any, 1 + next(pages), 1 + next(pages)});
            return text + choices({any, 1 + next(pages)});
        }
        return text;
    };
    ScenarioMix mix;
    mix.pages = pages;
    mix.lines = 1;
    mix.texts = &line;
    mix.heading = [](int k) { return u"場面" + digitText(k); };
    mix.closing = wayOn;
    return makeScenario(mix);
}

} // namespace velmora::bench
