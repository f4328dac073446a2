#pragma once
// How velmora-cli reports: every error is one line on stderr,
// "velmora-cli: FILE: PLACE: message", in Japanese (UTF-8).
#include <ostream>
#include <string>
#include <string_view>

#include "core/diagnostic.h"

namespace velmora::cli {

inline constexpr std::string_view ProgramName = "velmora-cli";

// Every line is one line of at most MaxMessageCharacters characters, with
// control characters shown as \xNN (core/text/message_text.h).

// A file name as it stands in a message: cut with "…" past this many characters.
inline constexpr std::size_t MaxShownFileCharacters = 120;
std::string shownFile(std::string_view file);
// An argument quoted in a message: cut with "…" past MaxQuotedCharacters.
std::string shownArgument(std::string_view argument);

// The command ran out of memory (std::bad_alloc reached its top).
void reportOutOfMemory(std::ostream& err);

// A usage error: the message and where to find the usage.
void reportUsageError(std::ostream& err, std::string_view message);

// A diagnostic about file, its place worded by describePlace: "3ページ 5行目"
// for a scenario page, "12行目" for a line of the file itself.
void reportDiagnostic(std::ostream& err, std::string_view file, const Diagnostic& diagnostic);

// A message that already names its file and place (the scenario reader's).
void reportMessage(std::ostream& err, const Diagnostic& diagnostic);

// A failure with no place but the file.
void reportFileError(std::ostream& err, std::string_view file, std::string_view message);

} // namespace velmora::cli
