/*
 * Hands the budget and game folder to the headless route search and turns the key words it returns
 * into codes, in order.
 */
#include "ui/play/play_route.h"

#include "player/key_names.h"
#include "player/route_explorer.h"
#include "ui/app/qt_text.h"

namespace velmora {

std::optional<std::vector<int>> shortestPlayRoute(const PlayScript& script, int page, const QString& gameFolder,
                                                  PlayRouteBudget budget)
{
    player::RouteBudget limits;
    limits.states = budget.states;
    limits.stepsPerSegment = budget.stepsPerSegment;
    limits.gameFolder = std::filesystem::path(toU16(gameFolder));
    const player::Arrival arrival = player::findRoute(script.program, page, limits);
    if (!arrival.found)
        return std::nullopt;
    std::vector<int> codes;
    for (const std::string& word : arrival.keys) {
        const auto key = player::parseKeyWord(word);
        // One word that isn't a plain key voids the whole route: skipping it would press the later
        // keys at the wrong waits.
        if (!key || key->kind != player::KeyWord::Kind::Key)
            return std::nullopt;
        codes.push_back(key->code);
    }
    return codes;
}

} // namespace velmora
