#include "core/checking/statistics.h"

#include "core/checking/checker_page.h"
#include "core/text/text.h"

namespace velmora {

namespace {

long long characterCount(std::u16string_view line)
{
    long long count = 0;
    for (char16_t c : line)
        if (!isLowSurrogate(c))   // the second half of a pair is not counted again
            ++count;
    return count;
}

} // namespace

int PageStatistics::commandLineCount() const
{
    int sum = 0;
    for (int n : commandLines)
        sum += n;
    return sum;
}

void PageStatistics::add(const PageStatistics& other)
{
    textLines += other.textLines;
    emptyLines += other.emptyLines;
    for (std::size_t k = 0; k < commandLines.size(); ++k)
        commandLines[k] += other.commandLines[k];
    characters += other.characters;
}

PageStatistics pageStatistics(std::u16string_view text)
{
    PageStatistics stats;
    const auto page = splitPage(0, text);
    // The empty line after the page's final line break (or of an empty page)
    // is where the editor's caret rests, not a line the author left empty.
    const auto counted = page.lines.back().empty() ? page.lines.size() - 1 : page.lines.size();
    for (std::size_t i = 0; i < counted; ++i) {
        const auto kind = page.kinds[i];
        if (kind != CommandKind::Text) {
            ++stats.commandLines[static_cast<std::size_t>(kind)];
        } else if (page.lines[i].empty()) {
            ++stats.emptyLines;
        } else {
            ++stats.textLines;
            stats.characters += characterCount(page.lines[i]);
        }
    }
    return stats;
}

ScenarioStatistics scenarioStatistics(const std::vector<std::u16string>& pageTexts)
{
    ScenarioStatistics stats;
    for (std::size_t p = 1; p < pageTexts.size(); ++p) {
        stats.pages.push_back(pageStatistics(pageTexts[p]));
        stats.total.add(stats.pages.back());
    }
    return stats;
}

} // namespace velmora
