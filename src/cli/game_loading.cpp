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
    const auto texts = pageTextsOf(std::move(data->texts));
    LoadedGame game;
    std::ostringstream script;
    auto result = generateScript(texts, script, &game.lines);
    if (!result.ok) {
        reportDiagnostic(err, scenario, result.error);
        return std::nullopt;
    }
    game.program = player::compileScript(script.str());
    game.folder = std::filesystem::absolute(pathFromUtf8(scenario)).parent_path();
    return game;
}

} // namespace velmora::cli
