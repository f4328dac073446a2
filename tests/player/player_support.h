/*
 * Compiles a script and runs it inside the constructor, for at most the given number of
 * statements, so a test reads the status, the variables and the host straight after making a
 * ScriptRun.
 */
#pragma once
// Runs small hand-written scripts on the headless host for the player tests.
#include <memory>
#include <string>

#include "player/engine.h"
#include "player/headless_host.h"

namespace velmora::player::testing {

struct ScriptRun {
    std::shared_ptr<const Program> program;
    // Declared before engine, which is built on it; members are destroyed in reverse order, so the
    // engine goes first.
    HeadlessHost host;
    std::unique_ptr<Engine> engine;
    RunStatus status = RunStatus::Budget;

    explicit ScriptRun(const std::string& script, std::int64_t steps = 100000)
        : program(compileScript(script)), engine(std::make_unique<Engine>(program, host))
    {
        status = engine->run(steps);
    }
    std::int32_t intVar(const std::string& name, int index = 0) const { return engine->intVariable(name, index).value_or(-99999); }
    std::string strVar(const std::string& name) const
    {
        int slot = program->findVar(name);
        const Variable& v = engine->state().vars.at(slot);
        return v.isString ? engine->readString(v, 0) : "<int>";
    }
};

} // namespace velmora::player::testing
