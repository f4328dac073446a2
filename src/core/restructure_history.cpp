/*
 * Keeps a bounded stack of before and after states, and gives a before state back only while the
 * caller's scenario equals the newest after.
 */
#include "core/restructure_history.h"

namespace velmora {
namespace {

bool same(const ScenarioData& a, const ScenarioData& b)
{
    return a.entries == b.entries && a.texts == b.texts;
}

} // namespace

void RestructureHistory::record(ScenarioSnapshot before, ScenarioData after)
{
    // Steps hold whole scenarios; a bound keeps a long session's memory flat.
    if (steps_.size() == Limit)
        steps_.erase(steps_.begin());
    steps_.push_back({std::move(before), std::move(after)});
}

bool RestructureHistory::canUndo(const ScenarioData& now) const
{
    // The emptiness test comes first because back() on an empty vector is undefined.
    return !steps_.empty() && same(steps_.back().after, now);
}

std::optional<ScenarioSnapshot> RestructureHistory::undo(const ScenarioData& now)
{
    if (!canUndo(now))
        return std::nullopt;
    // Moved out first, since pop_back destroys the step.
    ScenarioSnapshot before = std::move(steps_.back().before);
    steps_.pop_back();
    return before;
}

} // namespace velmora
