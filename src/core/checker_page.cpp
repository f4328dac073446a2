/*
 * Runs the rule table over one page's text, one heading or the whole scenario, and appends what
 * the rules report to the caller's list. For a page, the text is first split into classified
 * lines, which the line rules see one by one and the page rules see together. The same lines then
 * give the summary that checkAcrossPages() later works from, so no page text is needed there.
 */
#include "core/checker_page.h"

#include <algorithm>

#include "core/checker_fields.h"
#include "core/command_markup.h"

namespace velmora {

// The lines are views into text, which must outlive the result. Empty text gives one empty line,
// and text that ends with a line end gives an empty last line.
PageLines splitPage(int page, std::u16string_view text)
{
    PageLines out;
    out.page = page;
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find(markup::LineEnd, start);
        out.lines.push_back(text.substr(start, end == fields::npos ? fields::npos : end - start));
        if (end == fields::npos)
            break;
        start = end + markup::LineEnd.size();
    }
    out.kinds.reserve(out.lines.size());
    out.inCondition.reserve(out.lines.size());
    bool open = false;
    for (const auto line : out.lines) {
        const auto kind = classifyLine(line);
        out.kinds.push_back(kind);
        // Stored before this line's own kind takes effect: a start line is outside the condition
        // it opens, an end line still inside the one it closes. open is a flag and not a depth, so
        // after two starts the first end closes both.
        out.inCondition.push_back(open);
        if (kind == CommandKind::ConditionStart)
            open = true;
        else if (kind == CommandKind::ConditionEnd)
            open = false;
    }
    return out;
}

namespace {

bool byPosition(const Finding& a, const Finding& b)
{
    if (a.diagnostic.line != b.diagnostic.line)
        return a.diagnostic.line < b.diagnostic.line;
    return a.diagnostic.column < b.diagnostic.column;
}

// A page number that names a label "*Page" + number: decimal digits without
// leading zeros. Others are reported by the page-target rule.
bool readTarget(std::u16string_view number, long& target)
{
    if (!fields::isDecimal(number) || (number.size() > 1 && number[0] == u'0'))
        return false;
    // Nine digits reach at most 999,999,999, which fits even a 32-bit long; longer numbers get a
    // fixed large value instead of overflowing.
    if (number.size() > 9) {
        target = 1'000'000'000;   // far beyond any page count
        return true;
    }
    target = 0;
    for (char16_t c : number)
        target = target * 10 + (c - u'0');
    return true;
}

// Moves and branches whose number readTarget() refuses, such as "05", are left out, so the rules
// across pages don't see them as links.
void collectLinks(const PageLines& page, PageSummary& summary)
{
    summary.links.clear();
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        const auto kind = page.kinds[i];
        if (kind != CommandKind::PageMove && kind != CommandKind::ChoiceBranch)
            continue;
        const auto span = fields::pageNumber(page.lines[i], kind);
        long target = 0;
        if (readTarget(fields::text(page.lines[i], span), target))
            summary.links.push_back({static_cast<int>(i) + 1, span.offset, span.length, target});
    }
}

} // namespace

void checkPageText(int page, std::u16string_view text, Findings& out, PageSummary& summary)
{
    const auto lines = splitPage(page, text);
    // out may already hold findings; only those added from here on are sorted.
    const auto first = out.size();
    Reporter report(out);
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
        for (const auto& rule : checkRules()) {
            if (!rule.line)
                continue;
            report.setRule(rule.id, rule.severity);
            rule.line(lines, i, report);
        }
    }
    for (const auto& rule : checkRules()) {
        if (!rule.page)
            continue;
        report.setRule(rule.id, rule.severity);
        rule.page(lines, report);
    }
    // The sort is stable, so at one position line rules stay in table order and come before page
    // rules.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), byPosition);
    summary.empty = text.empty();
    collectLinks(lines, summary);
}

std::u16string_view headingOfEntry(std::u16string_view entry)
{
    // The page list finds the number's colon at positions 2 to 5, else takes 6.
    std::size_t colon = 5;
    // Indexes 1 to 4 are positions 2 to 5. "12:Start" has its colon at index 2 and gives "Start";
    // with no colon there, the first six characters are dropped.
    for (std::size_t p = 1; p <= 4; ++p) {
        if (p < entry.size() && entry[p] == u':') {
            colon = p;
            break;
        }
    }
    // substr() throws when it starts past the end, so an entry too short for the cut gives an
    // empty heading.
    return colon + 1 <= entry.size() ? entry.substr(colon + 1) : std::u16string_view{};
}

void checkHeading(int page, std::u16string_view heading, Findings& out)
{
    Reporter report(out);
    for (const auto& rule : checkRules()) {
        if (!rule.heading)
            continue;
        report.setRule(rule.id, rule.severity);
        rule.heading(page, heading, report);
    }
}

void checkAcrossPages(const ScenarioView& scenario, Findings& out)
{
    Reporter report(out);
    for (const auto& rule : checkRules()) {
        if (!rule.scenario)
            continue;
        report.setRule(rule.id, rule.severity);
        rule.scenario(scenario, report);
    }
}

} // namespace velmora
