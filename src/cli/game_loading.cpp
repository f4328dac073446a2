#include "cli/game_loading.h"

#include "cli/messages.h"
#include "cli/scenario_input.h"
#include "core/text/path_utf8.h"

namespace velmora::cli {

std::optional<LoadedGame> loadGame(const std::string& scenario, std::ostream& err, PageTexts texts)
{
    auto data = readScenarioReporting(scenario, err);
    if (!data)
        return std::nullopt;
    LoadedGame game;
    game.pageTexts = pageTextsOf(std::move(data->texts));
    // The headings go before the script is made: they stand between the
    // page texts in memory, and the room of the texts let go while the
    // script is made is taken again only where nothing stands in between.
    data.reset();
    auto script = texts == PageTexts::Drop ? buildPlayScriptReleasingPages(game.pageTexts)
                                           : buildPlayScript(game.pageTexts);
    if (!script.generation.ok) {
        reportDiagnostic(err, scenario, script.generation.error);
        return std::nullopt;
    }
    if (texts == PageTexts::Drop)
        std::vector<std::u16string>().swap(game.pageTexts);
    game.lines = std::move(script.lines);
    game.program = std::move(script.program);
    game.folder = std::filesystem::absolute(pathFromUtf8(scenario)).parent_path();
    return game;
}

} // namespace velmora::cli
