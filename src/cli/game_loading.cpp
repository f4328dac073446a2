#include "cli/game_loading.h"

#include <sstream>

#include "cli/messages.h"
#include "cli/scenario_input.h"
#include "core/path_utf8.h"

namespace velmora::cli {

std::optional<LoadedGame> loadGame(const std::string& scenario, std::ostream& err)
{
    auto data = readScenarioReporting(scenario, err);
    if (!data)
        return std::nullopt;
    LoadedGame game;
    game.pageTexts = pageTextsOf(std::move(data->texts));
    std::ostringstream script;
    auto result = generateScript(game.pageTexts, script, &game.lines);
    if (!result.ok) {
        reportDiagnostic(err, scenario, result.error);
        return std::nullopt;
    }
    game.program = player::compileScript(script.str());
    game.folder = std::filesystem::absolute(pathFromUtf8(scenario)).parent_path();
    return game;
}

} // namespace velmora::cli
