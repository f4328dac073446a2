/*
 * Keeps the findings of each page apart, so that new text for one page runs the rules on that page
 * alone. reset() sizes the store and fills it through updatePage() and updateEntry(), which can
 * then be called singly as pages change. findings() runs the rules across pages afresh from the
 * stored summaries and joins everything into one list, page by page.
 */
#include "core/checker.h"

#include <algorithm>

#include "core/check_rules.h"
#include "core/checker_fields.h"
#include "core/checker_page.h"

namespace velmora {

struct ScenarioChecker::PageState {
    Findings lineFindings;      // from line and page rules
    Findings headingFindings;   // from heading rules
    PageSummary summary;
};

namespace {

// Findings at the same position count as equal, so the stable sorts below keep them in the order
// they were added.
bool before(const Finding& a, const Finding& b)
{
    const auto& x = a.diagnostic;
    const auto& y = b.diagnostic;
    if (x.page != y.page)
        return x.page < y.page;
    if (x.line != y.line)
        return x.line < y.line;
    return x.column < y.column;
}

} // namespace

ScenarioChecker::ScenarioChecker() = default;
ScenarioChecker::~ScenarioChecker() = default;

void ScenarioChecker::reset(const std::vector<std::u16string>& pageTexts, const std::vector<std::u16string>& entries)
{
    // Element 0 of pageTexts belongs to no page, so 4 texts make 3 pages; entries starts with page
    // 1 at index 0.
    const int count = pageTexts.empty() ? 0 : static_cast<int>(pageTexts.size()) - 1;
    pages_.assign(static_cast<std::size_t>(count), {});
    for (int page = 1; page <= count; ++page) {
        updatePage(page, pageTexts[static_cast<std::size_t>(page)]);
        // entries may be shorter than the page list; the pages past its end simply have no heading
        // findings.
        if (static_cast<std::size_t>(page) <= entries.size())
            updateEntry(page, entries[static_cast<std::size_t>(page) - 1]);
    }
}

void ScenarioChecker::updatePage(int page, std::u16string_view text)
{
    if (page < 1 || page > pageCount())
        return;
    auto& state = pages_[static_cast<std::size_t>(page) - 1];
    // checkPageText() appends, so without this the findings of the previous text would stay.
    state.lineFindings.clear();
    checkPageText(page, text, state.lineFindings, state.summary);
}

void ScenarioChecker::updateEntry(int page, std::u16string_view entry)
{
    if (page < 1 || page > pageCount())
        return;
    auto& state = pages_[static_cast<std::size_t>(page) - 1];
    state.headingFindings.clear();
    checkHeading(page, headingOfEntry(entry), state.headingFindings);
}

void ScenarioChecker::setPageCount(int count)
{
    // Shrinking drops the last pages with their findings. Added pages have no findings and count
    // as empty until updatePage() gives them text.
    pages_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

int ScenarioChecker::pageCount() const { return static_cast<int>(pages_.size()); }

Findings ScenarioChecker::findings() const
{
    std::vector<const PageSummary*> summaries;
    summaries.reserve(pages_.size());
    for (const auto& state : pages_)
        summaries.push_back(&state.summary);
    Findings across;
    checkAcrossPages(ScenarioView{pageCount(), &summaries}, across);
    std::stable_sort(across.begin(), across.end(), before);

    // Each page's own findings are already in order; the findings across
    // pages are few, so they are merged in page by page.
    Findings all;
    auto next = across.begin();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const int page = static_cast<int>(i) + 1;
        const auto& state = pages_[i];
        const auto start = all.size();
        all.insert(all.end(), state.headingFindings.begin(), state.headingFindings.end());
        all.insert(all.end(), state.lineFindings.begin(), state.lineFindings.end());
        bool merged = false;
        // next only moves on when its page matches, so this relies on the sort above and on each
        // finding across pages carrying a page from 1 to pageCount().
        for (; next != across.end() && next->diagnostic.page == page; ++next, merged = true)
            all.push_back(*next);
        // Only this page's part is sorted again; on a shared position its own findings stay ahead
        // of those across pages.
        if (merged)
            std::stable_sort(all.begin() + static_cast<std::ptrdiff_t>(start), all.end(), before);
    }
    return all;
}

Findings checkScenarioFindings(const std::vector<std::u16string>& pageTexts,
                               const std::vector<std::u16string>& entries)
{
    ScenarioChecker checker;
    checker.reset(pageTexts, entries);
    return checker.findings();
}

Diagnostics checkScenario(const std::vector<std::u16string>& pageTexts, const std::vector<std::u16string>& entries)
{
    Diagnostics out;
    for (auto& finding : checkScenarioFindings(pageTexts, entries))
        out.push_back(std::move(finding.diagnostic));
    return out;
}

std::vector<std::string_view> checkRuleIds()
{
    std::vector<std::string_view> ids;
    for (const auto& rule : checkRules())
        ids.push_back(rule.id);
    return ids;
}

} // namespace velmora
