#pragma once
// The undo record of page restructuring: the scenario as it was before each
// step, newest last. Restoring a snapshot gives back the pages, entries and
// current page exactly.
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
    // Records the state before a step. The oldest snapshot is dropped beyond limit.
    void record(ScenarioSnapshot before);
    bool canUndo() const { return !steps_.empty(); }
    // The state before the newest step, removed from the record; nothing when empty.
    std::optional<ScenarioSnapshot> undo();
    void clear() { steps_.clear(); }
    std::size_t size() const { return steps_.size(); }

    static constexpr std::size_t Limit = 50;

private:
    std::vector<ScenarioSnapshot> steps_;
};

} // namespace velmora
