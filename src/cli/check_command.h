#pragma once
// velmora-cli check SCENARIO.ssf [--json]: the scenario checker's findings,
// one line each ("FILE: ページ P, 行 L, 列 C: 重大度: message") or as JSON.
// Exit code 1 when there is an error (or the file cannot be read), 0 otherwise.
#include "cli/commands.h"

namespace velmora::cli {

int runCheck(Arguments args, Streams io);

} // namespace velmora::cli
