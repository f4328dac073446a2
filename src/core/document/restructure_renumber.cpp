#include "core/document/restructure_renumber.h"

#include <string>

#include "core/story/story_graph.h"

namespace velmora {
namespace {

std::u16string decimal(int value)
{
    std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// newNumber[old-1]: where each old page goes, 0 when it is deleted.
std::vector<int> newNumbers(int oldCount, const std::vector<int>& order)
{
    std::vector<int> result(oldCount, 0);
    for (std::size_t k = 0; k < order.size(); ++k)
        if (order[k] >= 1 && order[k] <= oldCount)
            result[order[k] - 1] = static_cast<int>(k) + 1;
    return result;
}

// The new number of a jump's target page: 0 when the page was deleted, -1
// when the target names no page of the old scenario (left as it is).
int renamedTarget(const JumpLine& jump, const std::vector<int>& newNumber)
{
    int old = targetPageNumber(jump.target);
    if (old < 1 || old > static_cast<int>(newNumber.size()))
        return -1;
    return newNumber[old - 1];
}

Diagnostic danglingJump(int page, const JumpLine& jump)
{
    Diagnostic d;
    d.severity = Severity::Warning;
    d.page = page;
    d.line = jump.line;
    d.column = static_cast<int>(jump.targetBegin - jump.lineBegin) + 1;
    d.endColumn = d.column + 1;   // the "?" that replaced the number
    d.message = u"削除したページ" + jump.target + u"への移動は、移動先を「?」にしました。移動先を書いてください。";
    return d;
}

void reportDangling(std::u16string_view text, int page, const std::vector<int>& newNumber,
                    Diagnostics& out)
{
    for (const JumpLine& jump : scanJumps(text)) {
        int old = targetPageNumber(jump.target);
        if (old >= 1 && old <= static_cast<int>(newNumber.size()) && newNumber[old - 1] == 0)
            out.push_back(danglingJump(page, jump));
    }
}

} // namespace

std::u16string renumberJumps(std::u16string_view text, const std::vector<int>& newNumber)
{
    std::u16string out;
    out.reserve(text.size() + 8);
    std::size_t copied = 0;
    for (const JumpLine& jump : scanJumps(text)) {
        int target = renamedTarget(jump, newNumber);
        if (target < 0)
            continue;
        out.append(text.substr(copied, jump.targetBegin - copied));
        // A jump to a deleted page would silently lead to the page that took
        // its number: it gets the placeholder the checker reports instead.
        out.append(target == 0 ? std::u16string(u"?") : decimal(target));
        copied = jump.targetEnd;
    }
    out.append(text.substr(copied));
    return out;
}

ScenarioData reorderPages(const ScenarioData& data, const std::vector<int>& order,
                          Diagnostics* dangling)
{
    const int oldCount = static_cast<int>(data.texts.size());
    const std::vector<int> newNumber = newNumbers(oldCount, order);
    ScenarioData result;
    result.entries.reserve(order.size());
    result.texts.reserve(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int page = static_cast<int>(k) + 1;
        const int old = order[k];
        std::u16string heading;
        std::u16string text;
        if (old >= 1 && old <= oldCount) {
            if (old - 1 < static_cast<int>(data.entries.size()))
                heading = entryHeading(data.entries[old - 1]);
            // Lines and target starts do not shift: a renumbered target is the
            // only change in its line.
            if (dangling)
                reportDangling(data.texts[old - 1], page, newNumber, *dangling);
            text = renumberJumps(data.texts[old - 1], newNumber);
        }
        result.entries.push_back(decimal(page) + u":" + heading);
        result.texts.push_back(std::move(text));
    }
    return result;
}

} // namespace velmora
