#include "core/restructure_history.h"

namespace velmora {

void RestructureHistory::record(ScenarioSnapshot before)
{
    // Snapshots hold whole scenarios; a bound keeps a long session's memory flat.
    if (steps_.size() == Limit)
        steps_.erase(steps_.begin());
    steps_.push_back(std::move(before));
}

std::optional<ScenarioSnapshot> RestructureHistory::undo()
{
    if (steps_.empty())
        return std::nullopt;
    ScenarioSnapshot last = std::move(steps_.back());
    steps_.pop_back();
    return last;
}

} // namespace velmora
