/*
 * Turns changes of page texts into ops and gathers ops into history steps. open() and close()
 * count nesting, and only the outermost pair starts and keeps a step; an op added with none open
 * becomes a step by itself. Both ways end in finish(), which drops an empty step and folds typing
 * into the step before where it may. cleanState_ remembers the history state that counts as saved.
 */
#include "core/document/step_recorder.h"

#include <algorithm>
#include <utility>

#include "core/text/page_line_reader.h"

namespace velmora {

PageOp textChange(int page, const std::u16string& from, const std::u16string& to, std::size_t hint)
{
    const std::size_t limit = std::min(from.size(), to.size());
    // The cap keeps the common tail from reaching back past the hint. From "aa" to "aaa" with hint
    // 2 the tail is at most 1, so the insertion lands at 1; with NoHint the tail is 2 and it lands
    // at 0.
    const std::size_t suffixCap = hint <= to.size() ? std::min(limit, to.size() - hint) : limit;
    std::size_t suffix = 0;
    while (suffix < suffixCap && from[from.size() - 1 - suffix] == to[to.size() - 1 - suffix])
        ++suffix;
    std::size_t prefix = 0;
    // Stopping at limit - suffix keeps head and tail from overlapping in the shorter text, so the
    // lengths below cannot wrap.
    while (prefix < limit - suffix && from[prefix] == to[prefix])
        ++prefix;
    PageOp op;
    op.kind = PageOp::Kind::Text;
    op.page = page;
    op.position = prefix;
    op.before = from.substr(prefix, from.size() - prefix - suffix);
    op.after = to.substr(prefix, to.size() - prefix - suffix);
    return op;
}

std::vector<PageOp> textChanges(int page, const std::u16string& from, const std::u16string& to)
{
    PageOp whole = textChange(page, from, to, NoHint);
    std::vector<PageOp> ops;
    const auto before = pageLines(whole.before);
    const auto after = pageLines(whole.after);
    if (before.size() != after.size() || before.size() < 2) {
        ops.push_back(std::move(whole));
        return ops;
    }
    std::size_t at = whole.position;
    for (std::size_t k = 0; k < before.size(); ++k) {
        if (before[k] != after[k]) {
            PageOp op = textChange(page, std::u16string(before[k]), std::u16string(after[k]), NoHint);
            op.position += at;
            ops.push_back(std::move(op));
        }
        // Advances by the new line's length plus its CR LF, because the next op is applied after
        // this one. With a range at 10 whose first line becomes "x", the second line starts at 13.
        at += after[k].size() + 2;
    }
    return ops;
}

std::size_t mapPosition(std::size_t position, const PageOp& op)
{
    // For an op at 4 that replaces 3 units by 5, position 4 stays, 7 becomes 9, and 5, inside the
    // replaced range, goes to its new end, 9.
    if (position <= op.position)
        return position;
    if (position >= op.position + op.before.size())
        return position - op.before.size() + op.after.size();
    return op.position + op.after.size();
}

void StepRecorder::open(StepKind kind, const EditPlace& before)
{
    if (depth_++ == 0) {
        pending_ = EditStep{};
        pending_.kind = kind;
        pending_.before = before;
        placesGiven_ = false;
    }
}

void StepRecorder::showStepAt(const EditPlace& before, const EditPlace& after)
{
    pending_.before = before;
    pending_.after = after;
    placesGiven_ = true;
}

bool StepRecorder::close(const EditPlace& after)
{
    return --depth_ == 0 && finish(after);
}

void StepRecorder::forget()
{
    pending_ = EditStep{};
    history_.clear();
    // The largest value stands for no saved state, so the scenario counts as modified until one is
    // marked again.
    cleanState_ = std::numeric_limits<std::uint64_t>::max();
}

bool StepRecorder::add(PageOp op, const EditPlace& place)
{
    if (!recording_)
        return false;
    if (depth_ == 0) {
        pending_ = EditStep{};
        pending_.before = place;
        placesGiven_ = false;
    }
    pending_.ops.push_back(std::move(op));
    return depth_ == 0 && finish(place);
}

bool StepRecorder::finish(const EditPlace& after)
{
    if (pending_.ops.empty())
        return false;
    EditStep step = std::move(pending_);
    pending_ = EditStep{};
    if (!placesGiven_)
        step.after = after;
    placesGiven_ = false;
    // Read now, because push() below moves the step away.
    const bool typing = step.kind == StepKind::Typing;
    if (!(typing && mergeable_ && history_.mergeTyping(step)))
        history_.push(std::move(step));
    mergeable_ = typing;
    return true;
}

void StepRecorder::start()
{
    history_.clear();
    pending_ = EditStep{};
    cleanState_ = history_.state();
    mergeable_ = false;
    recording_ = true;
}

void StepRecorder::markModified(bool modified)
{
    cleanState_ = modified ? std::numeric_limits<std::uint64_t>::max() : history_.state();
}

const EditStep* StepRecorder::stepBack()
{
    const EditStep* step = history_.stepBack();
    // Typing after an undo must not be folded into an older step.
    if (step)
        mergeable_ = false;
    return step;
}

const EditStep* StepRecorder::stepForward()
{
    const EditStep* step = history_.stepForward();
    if (step)
        mergeable_ = false;
    return step;
}

} // namespace velmora
