/*
 * Describes an operation on the current page as a list of old page numbers in their new order.
 * Both the renumbering table and the rebuilt scenario are derived from that list, so they agree.
 * canRestructure has to accept the arguments before plan runs, since plan indexes without checks.
 */
#include "core/document/restructure.h"

#include <numeric>

#include "core/document/restructure_renumber.h"

namespace velmora {
namespace {

// The scenario keeps its page count in a 16-bit signed integer, whose largest value this is.
constexpr int LargestPageCount = 32767;

// The new page order of an operation (see reorderPages) and the page shown
// afterwards. The inserted page becomes current; a moved page stays current;
// after a deletion the page that took its number is current.
struct Plan {
    std::vector<int> order;
    int currentPage = 1;
};

std::vector<int> identity(int count)
{
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 1);
    return order;
}

// For four pages with page 2 current, InsertBefore gives 1, 0, 2, 3, 4, Delete gives 1, 3, 4 and
// MoveUp gives 2, 1, 3, 4.
Plan plan(Restructure operation, int count, int current)
{
    Plan p{identity(count), current};
    switch (operation) {
    case Restructure::InsertBefore:
        p.order.insert(p.order.begin() + (current - 1), 0);
        break;
    case Restructure::InsertAfter:
        p.order.insert(p.order.begin() + current, 0);
        p.currentPage = current + 1;
        break;
    case Restructure::Delete:
        p.order.erase(p.order.begin() + (current - 1));
        // Deleting the last page leaves no successor: page 4 of 4 gives min(4, 3), so page 3 is
        // shown.
        p.currentPage = std::min(current, count - 1);
        break;
    case Restructure::MoveUp:
        std::swap(p.order[current - 2], p.order[current - 1]);
        p.currentPage = current - 1;
        break;
    case Restructure::MoveDown:
        std::swap(p.order[current - 1], p.order[current]);
        p.currentPage = current + 1;
        break;
    }
    return p;
}

} // namespace

std::vector<int> pageNumbersAfter(Restructure operation, int pageCount, int currentPage)
{
    if (!canRestructure(operation, pageCount, currentPage))
        return {};
    // Inverts the order. Deleting page 2 of 4 turns 1, 3, 4 into 1, 0, 2, 3: the deleted page
    // keeps its initial 0, and an inserted page has no old number to fill in.
    std::vector<int> newNumber(static_cast<std::size_t>(pageCount), 0);
    const std::vector<int> order = plan(operation, pageCount, currentPage).order;
    for (std::size_t k = 0; k < order.size(); ++k)
        if (order[k] > 0)
            newNumber[static_cast<std::size_t>(order[k] - 1)] = static_cast<int>(k + 1);
    return newNumber;
}

bool canRestructure(Restructure operation, int pageCount, int currentPage)
{
    if (currentPage < 1 || currentPage > pageCount)
        return false;
    switch (operation) {
    case Restructure::InsertBefore:
    case Restructure::InsertAfter:
        return pageCount < LargestPageCount;
    case Restructure::Delete:
        return pageCount > 1;
    case Restructure::MoveUp:
        return currentPage > 1;
    case Restructure::MoveDown:
        return currentPage < pageCount;
    }
    return false;
}

std::optional<RestructureResult> restructure(Restructure operation, const ScenarioData& data,
                                             int currentPage)
{
    const int count = static_cast<int>(data.texts.size());
    if (data.entries.size() != data.texts.size() || !canRestructure(operation, count, currentPage))
        return std::nullopt;
    Plan p = plan(operation, count, currentPage);
    RestructureResult result;
    // Only Delete leaves an old page out of the order, so the other operations report no dangling
    // jumps.
    result.data = reorderPages(data, p.order, &result.danglingJumps);
    result.currentPage = p.currentPage;
    return result;
}

} // namespace velmora
