/*
 * Turns page texts into a script, compiles it and readies a session, all while Game is
 * constructed; play() then runs the session and stores the result that transcript() reads, so it
 * has to come first.
 */
#pragma once
// Generates the script of a small scenario and plays it headless.
#include <sstream>
#include <string>
#include <vector>

#include "core/text/text.h"
#include "generator/generator.h"
#include "player/play_session.h"
#include "player/player_text.h"

namespace velmora::player::testing {

inline std::string generate(const std::vector<std::u16string>& pages, ScriptLineTable* lines = nullptr)
{
    // Slot 0 is an empty filler, so the first text given becomes page 1.
    std::vector<std::u16string> slots{u""};
    slots.insert(slots.end(), pages.begin(), pages.end());
    std::ostringstream out;
    generateScript(slots, out, lines);
    return out.str();
}

inline std::vector<KeyWord> keys(const std::string& words)
{
    std::vector<KeyWord> out;
    std::istringstream in(words);
    for (std::string w; in >> w;)
        out.push_back(*parseKeyWord(w));
    return out;
}

struct Game {
    // Declared before program and session because members initialise in this order: generate()
    // fills the table, then session receives its address.
    ScriptLineTable lines;
    std::shared_ptr<const Program> program;
    PlaySession session;
    PlayResult result;

    Game(const std::vector<std::u16string>& pages, const std::string& keyWords, int startPage = 1)
        : program(compileScript(generate(pages, &lines))),
          session(program, &lines, PlayOptions{startPage, keys(keyWords), 5'000'000})
    {
    }
    PlayResult& play() { return result = session.run(); }
    std::string transcript() const
    {
        std::string out;
        for (const auto& l : result.transcript)
            out += toUtf8(l) + "\n";
        return out;
    }
    // -99999 marks a variable with no integer value, which 0 could not tell apart.
    std::int32_t d(int n) { return session.engine().intVariable("D", n).value_or(-99999); }
    std::int32_t var(const char* name) { return session.engine().intVariable(name).value_or(-99999); }
};

} // namespace velmora::player::testing
