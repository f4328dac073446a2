#include "play/play_script.h"

#include <algorithm>

#include "player/script_compiler.h"

namespace velmora {
namespace {

// The generated script has a line for every scenario line, a few for each
// page block and the prelude's; some commands take two lines, hence the
// margin of an eighth. Tables reserved for this many lines are not moved
// again and again as they grow, nor held twice while they move.
std::size_t scriptLineEstimate(const std::vector<std::u16string>& texts)
{
    std::size_t lines = 300;
    for (const std::u16string& text : texts)
        lines += 3 + static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n'));
    return lines + lines / 8;
}

// release, when given, is pageTexts, to let go page by page.
PlayScript build(const std::vector<std::u16string>& pageTexts, std::vector<std::u16string>* release)
{
    PlayScript script;
    auto lines = std::make_shared<ScriptLineTable>();
    const std::size_t estimate = scriptLineEstimate(pageTexts);
    lines->reserve(estimate);
    // The script is compiled as it is generated and never held whole.
    auto program = player::compileAsWritten(
        [&](std::ostream& out) {
            script.generation = release ? generateScriptReleasingPages(*release, out, lines.get())
                                        : generateScript(pageTexts, out, lines.get());
        },
        estimate);
    if (!script.generation.ok)
        return script;
    script.program = std::move(program);
    script.lines = std::move(lines);
    return script;
}

} // namespace

PlayScript buildPlayScript(const std::vector<std::u16string>& pageTexts)
{
    return build(pageTexts, nullptr);
}

PlayScript buildPlayScriptReleasingPages(std::vector<std::u16string>& pageTexts)
{
    return build(pageTexts, &pageTexts);
}

} // namespace velmora
