#pragma once
// velmora-cli map SCENARIO.ssf -o FILE.(svg|png|dot) [--page N]
#include "cli/commands.h"

namespace velmora::cli {

int runMap(Arguments args, Streams io);

} // namespace velmora::cli
