#pragma once
// Where each line of a generated script came from, shared by the generator
// that writes the table and the play-test engine that reads it.
#include <vector>

namespace velmora {

// For every line of the script (index 0 is script line 1) the scenario page
// and line (from 1) that produced it; {0, 0} for prelude and label lines.
struct ScriptLineOrigin {
    int page = 0;
    int line = 0;
};
using ScriptLineTable = std::vector<ScriptLineOrigin>;

} // namespace velmora
