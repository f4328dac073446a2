#pragma once
// A count per slot with its running sums (a Fenwick tree): setting one
// count, the sum of the counts before a slot and the slot that holds a
// given place of the sum each take O(log n), so a list of rows grouped by
// page finds a page's first row without walking all pages.
#include <cstddef>
#include <vector>

namespace velmora {

class PrefixCounts {
public:
    std::size_t size() const { return counts_.size(); }
    int count(std::size_t slot) const { return counts_[slot]; }
    int total() const { return total_; }

    // Slots added at the end count 0; slots cut off lose their counts.
    void resize(std::size_t slotCount)
    {
        if (slotCount == counts_.size())
            return;
        counts_.resize(slotCount, 0);
        tree_.assign(slotCount + 1, 0);
        total_ = 0;
        for (std::size_t slot = 0; slot < slotCount; ++slot) {
            total_ += counts_[slot];
            for (std::size_t i = slot + 1; i <= slotCount; i += i & (~i + 1))
                tree_[i] += counts_[slot];
        }
    }

    void set(std::size_t slot, int count)
    {
        const int delta = count - counts_[slot];
        if (delta == 0)
            return;
        counts_[slot] = count;
        total_ += delta;
        for (std::size_t i = slot + 1; i < tree_.size(); i += i & (~i + 1))
            tree_[i] += delta;
    }

    // The sum of the counts of the slotCount before slot.
    int before(std::size_t slot) const
    {
        int sum = 0;
        for (std::size_t i = slot; i > 0; i -= i & (~i + 1))
            sum += tree_[i];
        return sum;
    }

    // The slot whose part of the sum holds place (from 0), and *offset the
    // place within it; size() when place is not below total().
    std::size_t slotOf(int place, int* offset) const
    {
        if (place < 0 || place >= total_)
            return counts_.size();
        std::size_t at = 0;
        std::size_t step = 1;
        while (step * 2 < tree_.size())
            step *= 2;
        for (; step > 0; step /= 2) {
            if (at + step < tree_.size() && tree_[at + step] <= place) {
                at += step;
                place -= tree_[at];
            }
        }
        *offset = place;
        return at;   // the slotCount before it sum to at most place
    }

private:
    std::vector<int> counts_;
    std::vector<int> tree_;   // tree_[i] sums the counts of slotCount i - lowbit(i) .. i - 1
    int total_ = 0;
};

} // namespace velmora
