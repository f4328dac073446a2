/*
 * Compiles the page texts into a script; when generation fails, only its result is filled in, and
 * the program and line table stay at their defaults.
 */
#include "ui/play/play_script.h"

#include "player/script_compiler.h"

namespace velmora {

PlayScript buildPlayScript(const std::vector<std::u16string>& pageTexts)
{
    PlayScript script;
    auto lines = std::make_shared<ScriptLineTable>();
    player::ScriptCompileStream out;
    script.generation = generateScript(pageTexts, out, lines.get());
    if (!script.generation.ok)
        return script;
    script.program = out.finish();
    script.lines = std::move(lines);
    return script;
}

} // namespace velmora
