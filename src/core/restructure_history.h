#pragma once
// The undo record of page restructuring: for each step the scenario before it
// and the scenario it left, newest last. A step can be taken back only while
// the scenario is still what that step left: once a page was edited, or
// another file opened, undoing would throw that work away.
#include <cstddef>
#include <optional>
#include <vector>

#include "core/scenario_file.h"

namespace velmora {

struct ScenarioSnapshot {
    ScenarioData data;
    int currentPage = 1;
};

class RestructureHistory {
public:
    // Records one step. The oldest step is dropped beyond Limit.
    void record(ScenarioSnapshot before, ScenarioData after);
    // Whether the newest step left exactly now.
    bool canUndo(const ScenarioData& now) const;
    // The state before the newest step, removed from the record; nothing when
    // canUndo(now) is false (the record then stays as it was).
    std::optional<ScenarioSnapshot> undo(const ScenarioData& now);
    void clear() { steps_.clear(); }
    std::size_t size() const { return steps_.size(); }

    static constexpr std::size_t Limit = 50;

private:
    struct Step {
        ScenarioSnapshot before;
        ScenarioData after;
    };
    std::vector<Step> steps_;
};

} // namespace velmora
