#pragma once
// The shortest route of keys from the start of a game to one of its pages,
// played headless with the pictures and save data of the game's folder.
#include <QString>
#include <optional>
#include <vector>

#include "play/play_script.h"

namespace velmora {

// Limits of the search: key waits explored and statements between two waits.
struct PlayRouteBudget {
    std::size_t states = 20000;
    std::int64_t stepsPerSegment = 2'000'000;
};

// The virtual-key codes to press, one per key wait (space at a pause, a digit
// at a choice), so that the game enters page; the fewest keys first. Nothing
// when no route within the budget reaches it.
std::optional<std::vector<int>> shortestPlayRoute(const PlayScript& script, int page, const QString& gameFolder,
                                                  PlayRouteBudget budget = {});

} // namespace velmora
