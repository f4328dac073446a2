#include "ui/play_route.h"

#include "player/key_names.h"
#include "player/route_explorer.h"

namespace velmora {

std::optional<std::vector<int>> shortestPlayRoute(const PlayScript& script, int page)
{
    player::Arrival arrival = player::findRoute(script.program, page);
    if (!arrival.found)
        return std::nullopt;
    std::vector<int> codes;
    for (const std::string& word : arrival.keys) {
        auto key = player::parseKeyWord(word);
        if (!key || key->kind != player::KeyWord::Kind::Key)
            return std::nullopt;
        codes.push_back(key->code);
    }
    return codes;
}

} // namespace velmora
