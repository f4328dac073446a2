#include "core/text/line_diff.h"

#include <algorithm>
#include <cstdint>

#include "core/text/text.h"

namespace velmora {

namespace {

enum class Op { Same, Removed, Added };

struct Edit {
    Op op;
    std::size_t a, b;   // line in before (Same, Removed) and in after (Same, Added)
};

// The middle part, after the common head and tail, through a longest common
// subsequence table. Past this many cells the middle is taken as replaced
// whole: a correct diff, only not the smallest.
constexpr std::size_t LargestTable = 16u << 20;

void diffMiddle(const std::vector<std::u16string>& x, const std::vector<std::u16string>& y, std::size_t a0,
                std::size_t a1, std::size_t b0, std::size_t b1, std::vector<Edit>& out)
{
    std::size_t n = a1 - a0, m = b1 - b0;
    if (n == 0 || m == 0 || (n + 1) * (m + 1) > LargestTable) {
        for (std::size_t i = a0; i < a1; ++i)
            out.push_back({Op::Removed, i, b0});
        for (std::size_t j = b0; j < b1; ++j)
            out.push_back({Op::Added, a1, j});
        return;
    }
    // lcs[i][j]: the longest common subsequence of x[a0+i..a1) and y[b0+j..b1).
    std::vector<std::uint32_t> lcs((n + 1) * (m + 1), 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return lcs[i * (m + 1) + j]; };
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            at(i, j) = x[a0 + i] == y[b0 + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && x[a0 + i] == y[b0 + j]) {
            out.push_back({Op::Same, a0 + i++, b0 + j++});
        } else if (i < n && (j == m || at(i + 1, j) >= at(i, j + 1))) {
            // Removals first, as diff writes them.
            out.push_back({Op::Removed, a0 + i++, b0 + j});
        } else {
            out.push_back({Op::Added, a0 + i, b0 + j++});
        }
    }
}

std::u16string range(std::size_t start, std::size_t count)
{
    // diff -u: a hunk side that holds no line is numbered by the line before it.
    std::size_t first = count == 0 ? start : start + 1;
    return decimal(static_cast<long long>(first)) + u"," + decimal(static_cast<long long>(count));
}

} // namespace

std::vector<std::u16string> unifiedDiff(const std::vector<std::u16string>& before,
                                        const std::vector<std::u16string>& after, std::u16string_view beforeName,
                                        std::u16string_view afterName, int context)
{
    if (before == after)
        return {};
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    std::vector<Edit> edits;
    for (std::size_t k = 0; k < head; ++k)
        edits.push_back({Op::Same, k, k});
    diffMiddle(before, after, head, before.size() - tail, head, after.size() - tail, edits);
    for (std::size_t k = tail; k-- > 0;)
        edits.push_back({Op::Same, before.size() - 1 - k, after.size() - 1 - k});

    std::vector<std::u16string> out;
    out.push_back(u"--- " + std::u16string(beforeName));
    out.push_back(u"+++ " + std::u16string(afterName));
    const std::size_t c = static_cast<std::size_t>(std::max(context, 0));
    for (std::size_t k = 0; k < edits.size();) {
        if (edits[k].op == Op::Same) {
            ++k;
            continue;
        }
        // A hunk: from c lines before this change to c lines after the last
        // change that is no more than 2c unchanged lines from the one before.
        std::size_t start = k >= c ? k - c : 0;
        std::size_t end = k;
        for (std::size_t same = 0; end < edits.size() && same <= 2 * c; ++end)
            same = edits[end].op == Op::Same ? same + 1 : 0;
        while (end > k && edits[end - 1].op == Op::Same)
            --end;
        std::size_t stop = std::min(edits.size(), end + c);
        std::size_t aCount = 0, bCount = 0;
        for (std::size_t e = start; e < stop; ++e) {
            aCount += edits[e].op != Op::Added;
            bCount += edits[e].op != Op::Removed;
        }
        out.push_back(u"@@ -" + range(edits[start].a, aCount) + u" +" + range(edits[start].b, bCount) + u" @@");
        for (std::size_t e = start; e < stop; ++e) {
            const Edit& d = edits[e];
            if (d.op == Op::Same)
                out.push_back(u" " + before[d.a]);
            else if (d.op == Op::Removed)
                out.push_back(u"-" + before[d.a]);
            else
                out.push_back(u"+" + after[d.b]);
        }
        k = stop;
    }
    return out;
}

} // namespace velmora
