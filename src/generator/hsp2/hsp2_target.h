#pragma once
// The HSP 2.x target: the prelude (prelude.cpp) and one translator per kind
// of command line (translate_*.cpp). Which head a line has is the core's
// grammar; this is only what each kind writes.
#include "generator/hsp2/translators.h"
#include "generator/script_target.h"

namespace velmora {

namespace hsp2 {

// The translator of a kind; nullptr for Text and Unknown, which write nothing.
Translator translatorOf(CommandKind kind);

} // namespace hsp2

// The HSP 2.x target, the default of every caller.
const ScriptTarget& hsp2Target();

// Translates one command line (its first three characters are "***"), without
// its line end, for HSP 2.x. A line that matches no head writes nothing and
// leaves the prefix as it was.
TranslateResult translateCommandLine(std::u16string_view line, LinePrefix& prefix, LineSink& out);

} // namespace velmora
