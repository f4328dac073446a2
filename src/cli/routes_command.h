#pragma once
// velmora-cli routes SCENARIO.ssf [--json] [--to PAGE] [--max-states N] [--max-steps N]
#include <string>
#include <vector>

#include "cli/commands.h"

namespace velmora::cli {

// Runs routes with std::cout/std::cerr; the arguments follow "routes".
int runRoutesCommand(const std::vector<std::string>& args);
// The same for the subcommand table.
int runRoutes(Arguments args, Streams io);

} // namespace velmora::cli
