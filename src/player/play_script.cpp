/*
 * Generates the script while recording its line origins, then compiles it; a failed generation
 * returns early, leaving program and lines unassigned.
 */
#include "player/play_script.h"

#include <sstream>

namespace velmora {

PlayScript buildPlayScript(const std::vector<std::u16string>& pageTexts)
{
    PlayScript script;
    auto lines = std::make_shared<ScriptLineTable>();
    std::ostringstream out;
    script.generation = generateScript(pageTexts, out, lines.get());
    if (!script.generation.ok)
        return script;
    script.program = player::compileScript(out.str());
    script.lines = std::move(lines);
    return script;
}

} // namespace velmora
