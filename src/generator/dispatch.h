#pragma once
// Hand-off of command lines to their translators. Which head a line has is
// the core's grammar (core/grammar/command_kind.h); this is only what each kind
// writes.
#include <string_view>

#include "generator/translators.h"

namespace velmora {

// The translator of a kind; nullptr for Text and Unknown, which write nothing.
Translator translatorOf(CommandKind kind);

// Translates one command line (its first three characters are "***"), without
// its line end. A line that matches no head writes nothing and leaves the
// prefix as it was.
TranslateResult translateCommandLine(std::u16string_view line, LinePrefix& prefix, LineSink& out);

} // namespace velmora
