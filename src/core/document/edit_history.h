#pragma once
// The undo history of one scenario: every change of the pages is one step,
// newest last, with a position that undo moves back and redo forward. A step
// is a list of page operations, each one invertible, so a step costs memory in
// proportion to what it changed and never holds a copy of the scenario.
// Positions are UTF-16 code units; pages count from 1.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// One invertible change of the page store (the page texts and list entries).
struct PageOp {
    enum class Kind {
        Text,     // in page's text, `before` at position became `after`
        Entry,    // page's list entry `before` became `after`
        Insert,   // pages page .. page+k-1 appeared with entries and texts
        Remove,   // pages page .. page+k-1 with entries and texts went
    };
    Kind kind = Kind::Text;
    int page = 1;
    std::size_t position = 0;
    std::u16string before;
    std::u16string after;
    std::vector<std::u16string> entries;   // Insert, Remove
    std::vector<std::u16string> texts;     // Insert, Remove

    std::size_t weight() const;   // code units held, for the history's bound
};

// What kind of action made a step; views offer their own undo item for some.
enum class StepKind { Typing, Edit, Heading, PageCount, Restructure, ReplaceAll };

// Where the author was: the current page and the editor's selection on it.
struct EditPlace {
    int page = 1;
    std::size_t start = 0;
    std::size_t length = 0;
};

struct EditStep {
    StepKind kind = StepKind::Edit;
    std::vector<PageOp> ops;   // in the order they were made
    EditPlace before;          // shown after undo
    EditPlace after;           // shown after redo
    // A restructuring: the new number of each old page (element old - 1, 0
    // for a deleted page), for what follows page numbers outside the scenario.
    std::vector<int> pageNumbers;
};

// The numbers that take a restructuring back: element new - 1 is the old
// number of page new.
std::vector<int> reversePageNumbers(const std::vector<int>& pageNumbers);

class EditHistory {
public:
    // Adds a step after the position; the steps that redo would have brought
    // back are dropped. The oldest steps go once the history holds more than
    // StepLimit steps or WeightLimit code units.
    void push(EditStep step);
    // Folds a typing step into the newest one when it continues it (the next
    // character typed after the last, or the next one deleted before or after
    // it, on the same page). False, changing nothing, when it does not.
    bool mergeTyping(const EditStep& step);

    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ < steps_.size(); }
    // The step undo or redo would apply; nullptr when there is none.
    const EditStep* nextUndo() const { return canUndo() ? &steps_[position_ - 1] : nullptr; }
    const EditStep* nextRedo() const { return canRedo() ? &steps_[position_] : nullptr; }
    // Moves the position; the caller applies the step returned.
    const EditStep* stepBack();
    const EditStep* stepForward();

    // An identity of the state the position stands for, equal again when undo
    // or redo come back to it; used to tell whether the scenario is as saved.
    std::uint64_t state() const;
    void clear();
    std::size_t size() const { return steps_.size(); }

    static constexpr std::size_t StepLimit = 10000;
    static constexpr std::size_t WeightLimit = std::size_t{64} << 20;

private:
    void trim();

    std::vector<EditStep> steps_;
    std::vector<std::uint64_t> ids_;   // ids_[k]: state after steps_[k]
    std::size_t position_ = 0;         // steps before it are done
    std::size_t weight_ = 0;
    std::uint64_t baseId_ = 0;         // the state before steps_[0]
    std::uint64_t nextId_ = 1;
};

} // namespace velmora
