#pragma once
// The script of a play-test, generated in memory from the scenario's pages
// and compiled for the engine; no file is written.
#include <memory>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "player/script_program.h"

namespace velmora {

struct PlayScript {
    GenerationResult generation;                      // !ok: nothing to play
    std::shared_ptr<const player::Program> program;
    std::shared_ptr<const ScriptLineTable> lines;
};

// pageTexts as generateScript takes them (slot 0 unused).
PlayScript buildPlayScript(const std::vector<std::u16string>& pageTexts);
// The same, letting each page's text go once it is generated (the slots
// stay, empty), for a caller that only runs the script.
PlayScript buildPlayScriptReleasingPages(std::vector<std::u16string>& pageTexts);

} // namespace velmora
