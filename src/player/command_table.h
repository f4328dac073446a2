#pragma once
// The commands the engine runs, one row each: how their parameters are read
// and which function runs them. Names are lower case.
#include <string_view>
#include <vector>

namespace velmora::player {

class Engine;
struct Stmt;

struct CommandSpec {
    std::string_view name;
    int maxParams = 0;
    unsigned labelParams = 0;   // bit n: parameter n is a "*label"
    unsigned varParams = 0;     // bit n: parameter n must be a variable
    bool ignoreExtra = false;   // more parameters than maxParams are ignored
    void (*run)(Engine&, const Stmt&) = nullptr;
};

const std::vector<CommandSpec>& commandTable();
int findCommand(std::string_view lowerName);   // -1 when unknown

} // namespace velmora::player
