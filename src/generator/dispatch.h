#pragma once
// Recognition of command lines by their heads and hand-off to the translators.
#include <array>
#include <string_view>

#include "generator/translators.h"

namespace velmora {

struct CommandRow {
    std::u16string_view head;
    Translator translate;
};

inline constexpr std::size_t CommandKindCount = 23;

// The heads in the order translateCommandLine tries them.
const std::array<CommandRow, CommandKindCount>& commandTable();

// The row whose head the line begins with, or nullptr.
const CommandRow* findCommand(std::u16string_view line);

// Translates one command line (its first three characters are "***"), without
// its line end. A line that matches no head writes nothing and leaves the
// prefix as it was.
TranslateResult translateCommandLine(std::u16string_view line, LinePrefix& prefix, LineSink& out);

} // namespace velmora
