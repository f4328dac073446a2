#pragma once
// Records what the document's rules change as steps of its history: a step
// is opened by each command (steps opened inside it are part of it), the
// page operations made while it is open are added to it, and it is kept when
// the command ends; a typing step that continues the one before is folded
// into it. Also tells whether the history stands where it was last saved.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/document/edit_history.h"

namespace velmora {

// No caret to go by: textChange takes the shortest differing range.
inline constexpr std::size_t NoHint = std::numeric_limits<std::size_t>::max();

// The change from `from` to `to` as the range that differs. With a hint (the
// caret in `to` after the change) the range is taken to end at or after it,
// so that typing "a" into "a|a" is an insertion at 1, not at 2.
PageOp textChange(int page, const std::u16string& from, const std::u16string& to, std::size_t hint);
// The same as ops applied one after the other: where the differing range
// holds the same number of lines on both sides (a replacement across the
// page), one op per changed line, so that a caret on a line in between stays
// where it is; otherwise one op.
std::vector<PageOp> textChanges(int page, const std::u16string& from, const std::u16string& to);
// Where a position of a text stands after a Text op changed it.
std::size_t mapPosition(std::size_t position, const PageOp& op);

class StepRecorder {
public:
    const EditHistory& history() const { return history_; }

    // Opens a step; only the outermost one counts, with its kind and place.
    void open(StepKind kind, const EditPlace& before);
    // Closes one; the outermost keeps the step when it changed anything.
    // True when a step was kept.
    bool close(const EditPlace& after);
    // Forgets the open step and the whole history (when keeping a step
    // failed: a history that misses a change could undo into a wrong text).
    void forget();
    bool outermost() const { return depth_ == 1; }
    // The step being recorded, while one is open.
    EditStep& pending() { return pending_; }
    // The places the open step shows after undo and redo, instead of where
    // it was opened and where it is closed.
    void showStepAt(const EditPlace& before, const EditPlace& after);

    // Adds an op to the open step, or as a step of its own when none is
    // open (true then). Nothing while recording is paused.
    bool add(PageOp op, const EditPlace& place);
    void pause() { recording_ = false; }
    void resume() { recording_ = true; }
    bool recording() const { return recording_; }
    // The next typing is a new step (the caret moved, a page was shown).
    void breakTyping() { mergeable_ = false; }

    // An empty history, standing where the scenario is saved.
    void start();
    // The state the history stands at is the saved one (false) or none is.
    void markModified(bool modified);
    bool atSavedState() const { return history_.state() == cleanState_; }

    // The step undo or redo applies, moving the history's position; nullptr
    // when there is none.
    const EditStep* stepBack();
    const EditStep* stepForward();

private:
    bool finish(const EditPlace& after);

    EditHistory history_;
    EditStep pending_;
    int depth_ = 0;
    bool recording_ = true;     // false while a file is read or a step is replayed
    bool mergeable_ = false;    // the next typing may continue the newest step
    bool placesGiven_ = false;  // showStepAt() set the open step's places
    std::uint64_t cleanState_ = 0;
};

} // namespace velmora
