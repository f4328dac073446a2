/*
 * Keeps the undo steps in one vector, beside a parallel vector of state ids and a position that
 * divides done steps from those redo can bring back. New steps and merged typing go in at the
 * newest end, while undo and redo only move the position and hand out a step. The weight total
 * follows each change, so the bounds can be tested without weighing the whole history again.
 */
#include "core/document/edit_history.h"

#include <algorithm>

namespace velmora {

namespace {

std::size_t stepWeight(const EditStep& step)
{
    std::size_t weight = 0;
    for (const PageOp& op : step.ops)
        weight += op.weight();
    return weight;
}

// One character typed or deleted: a surrogate pair or a CR LF counts as one.
bool oneCharacter(const std::u16string& text)
{
    return !text.empty() && text.size() <= 2;
}

} // namespace

// {2, 0, 1} gives {3, 1}: new page 1 was old page 3, new page 2 was old page 1, and the deleted
// page has no entry. A new number that no old page took keeps 0.
std::vector<int> reversePageNumbers(const std::vector<int>& pageNumbers)
{
    std::size_t count = 0;
    for (int number : pageNumbers)
        count = std::max(count, static_cast<std::size_t>(std::max(number, 0)));
    std::vector<int> back(count, 0);
    for (std::size_t old = 0; old < pageNumbers.size(); ++old)
        if (pageNumbers[old] > 0)
            back[static_cast<std::size_t>(pageNumbers[old]) - 1] = static_cast<int>(old) + 1;
    return back;
}

std::size_t PageOp::weight() const
{
    std::size_t weight = before.size() + after.size() + 8;
    for (const auto& entry : entries)
        weight += entry.size() + 8;
    for (const auto& text : texts)
        weight += text.size() + 8;
    return weight;
}

void EditHistory::push(EditStep step)
{
    // The redo steps must be weighed before the resize destroys them.
    for (std::size_t k = position_; k < steps_.size(); ++k)
        weight_ -= stepWeight(steps_[k]);
    steps_.resize(position_);
    ids_.resize(position_);
    weight_ += stepWeight(step);
    steps_.push_back(std::move(step));
    ids_.push_back(nextId_++);
    position_ = steps_.size();
    trim();
}

bool EditHistory::mergeTyping(const EditStep& step)
{
    // With steps waiting for redo, growing the newest step would change text that the position has
    // not reached.
    if (position_ == 0 || position_ != steps_.size() || step.kind != StepKind::Typing || step.ops.size() != 1)
        return false;
    EditStep& last = steps_.back();
    if (last.kind != StepKind::Typing || last.ops.size() != 1 || last.after.page != step.before.page)
        return false;
    PageOp& old = last.ops.front();
    const PageOp& now = step.ops.front();
    if (old.kind != PageOp::Kind::Text || now.kind != PageOp::Kind::Text || old.page != now.page)
        return false;
    // After "ab" typed at 5, the next character must land at 7. Deleting at 4 after a deletion at
    // 5 is a backspace, so its text goes in front; deleting at 5 again appends.
    const bool typed = now.before.empty() && oneCharacter(now.after) && old.before.empty() &&
                       now.position == old.position + old.after.size();
    const bool backspace = now.after.empty() && oneCharacter(now.before) && old.after.empty() &&
                           now.position + now.before.size() == old.position;
    const bool deleted = now.after.empty() && oneCharacter(now.before) && old.after.empty() &&
                         now.position == old.position;
    const std::size_t weightBefore = old.weight();
    if (typed) {
        old.after += now.after;
    } else if (backspace) {
        old.before.insert(0, now.before);
        old.position = now.position;
    } else if (deleted) {
        old.before += now.before;
    } else {
        return false;
    }
    // What the step holds more (its fixed part it had already).
    weight_ += old.weight() - weightBefore;
    last.after = step.after;
    // A new state: a save made before the merge no longer stands for it.
    ids_.back() = nextId_++;
    return true;
}

const EditStep* EditHistory::stepBack()
{
    if (!canUndo())
        return nullptr;
    // Points into steps_, so a later push or clear can invalidate it.
    return &steps_[--position_];
}

const EditStep* EditHistory::stepForward()
{
    if (!canRedo())
        return nullptr;
    return &steps_[position_++];
}

std::uint64_t EditHistory::state() const
{
    return position_ == 0 ? baseId_ : ids_[position_ - 1];
}

void EditHistory::clear()
{
    steps_.clear();
    ids_.clear();
    position_ = 0;
    weight_ = 0;
    // A fresh id keeps the emptied history from matching a state saved earlier.
    baseId_ = nextId_++;
}

void EditHistory::trim()
{
    // The newest step always stays, however large it is.
    std::size_t drop = 0;
    while (steps_.size() - drop > 1 &&
           (steps_.size() - drop > StepLimit || weight_ > WeightLimit)) {
        weight_ -= stepWeight(steps_[drop]);
        ++drop;
    }
    if (drop == 0)
        return;
    // Undoing everything now ends after the last dropped step, so that state's id becomes the
    // base.
    baseId_ = ids_[drop - 1];
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(drop));
    ids_.erase(ids_.begin(), ids_.begin() + static_cast<std::ptrdiff_t>(drop));
    position_ -= std::min(position_, drop);
}

} // namespace velmora
