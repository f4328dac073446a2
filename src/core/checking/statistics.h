#pragma once
// Counts of a scenario for the author: pages, lines by kind and the
// characters of game text (characters, not words: Japanese has no spaces).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/grammar/command_kind.h"

namespace velmora {

struct PageStatistics {
    int textLines = 0;    // lines the game prints, the empty ones not counted
    // Empty lines the author left (each prints one blank); the empty line
    // after the page's final line break, or of an empty page, is not one.
    int emptyLines = 0;
    // Command lines by kind; the Text slot stays 0, Unknown counts the lines
    // that begin with "***" but match no head.
    std::array<int, CommandKindCount> commandLines{};
    long long characters = 0;   // characters of the text lines (a surrogate pair is one)

    int commandLineCount() const;
    void add(const PageStatistics& other);
};

struct ScenarioStatistics {
    std::vector<PageStatistics> pages;   // index 0 is page 1
    PageStatistics total;
    int pageCount() const { return static_cast<int>(pages.size()); }
};

// Counts one page text (lines separated by CR LF, as the generator reads them).
PageStatistics pageStatistics(std::u16string_view text);

// Counts pageTexts[1..]; slot 0 is not a page.
ScenarioStatistics scenarioStatistics(const std::vector<std::u16string>& pageTexts);

} // namespace velmora
