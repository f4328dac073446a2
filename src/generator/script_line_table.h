#pragma once
// The script-line table as a plain text file: one line per script line that a
// scenario line produced, "script line<TAB>page<TAB>line" in decimal, each
// ended by LF, in script order. Lines of the prelude, the page labels and the
// "END" lines came from no scenario line and are left out.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "generator/generator.h"

namespace velmora {

// False when writing to out failed.
bool writeScriptLineTable(const ScriptLineTable& table, std::ostream& out);

// The same into a file, written beside and renamed over path only when
// complete. On failure returns false and sets *reason (UTF-8) when given.
bool writeScriptLineTableFile(const ScriptLineTable& table, const std::filesystem::path& path,
                              std::string* reason = nullptr);

// The script and its line table into two files that are committed together:
// both are written beside their targets first, and both are replaced, or
// neither (a target that is no regular file refuses both before any work).
// A failure to write names its file in result.file.
GenerationResult writeScriptAndLineTableFiles(const std::vector<std::u16string>& pageTexts,
                                              const std::filesystem::path& scriptPath,
                                              const std::filesystem::path& tablePath,
                                              const ScriptTarget& target = hsp2Target());

} // namespace velmora

namespace velmora {

// Where script line scriptLine (from 1) of the script generated from pageTexts
// came from: its page and line, or {0, 0} when the prelude, a label or an
// "END" line holds it, or when the script has no such line (or could not be
// generated that far).
ScriptLineOrigin originOfScriptLine(const std::vector<std::u16string>& pageTexts, long scriptLine);

} // namespace velmora
