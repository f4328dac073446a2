#include "cli/game_loading.h"

#include <algorithm>

#include "cli/messages.h"
#include "cli/scenario_input.h"
#include "player/script_compiler.h"

namespace velmora::cli {
namespace {

// The generated script has a line for every scenario line, a few for each
// page block and the prelude's.
std::size_t scriptLineEstimate(const std::vector<std::u16string>& texts)
{
    std::size_t lines = 300;
    for (const std::u16string& text : texts)
        lines += 3 + static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n'));
    return lines;
}

} // namespace

std::optional<LoadedGame> loadGame(const std::string& scenario, std::ostream& err)
{
    auto data = readScenarioReporting(scenario, err);
    if (!data)
        return std::nullopt;
    LoadedGame game;
    game.pageTexts = pageTextsOf(std::move(data->texts));
    // The script is compiled as it is generated and never held whole.
    player::ScriptCompileStream script;
    script.reserveLines(scriptLineEstimate(game.pageTexts));
    auto result = generateScript(game.pageTexts, script, &game.lines);
    if (!result.ok) {
        reportDiagnostic(err, scenario, result.error);
        return std::nullopt;
    }
    game.program = script.finish();
    game.folder = std::filesystem::absolute(std::filesystem::path(scenario)).parent_path();
    return game;
}

} // namespace velmora::cli
