/*
 * Builds the lines the commands print on stderr. Each report function puts the program name first,
 * adds a file or place where it has one, and hands the line to emit, which bounds it and ends it
 * with a line feed. File names and quoted arguments are shortened on their own before they join a
 * line.
 */
#include "cli/messages.h"

#include "core/diagnostic_place.h"
#include "core/text/message_text.h"
#include "core/text/text.h"

namespace velmora::cli {

namespace {

// Every line goes out through here: one line, bounded, no control bytes,
// whatever the file name or a quoted line held.
void emit(std::ostream& err, std::string_view line)
{
    err << oneLineMessageUtf8(line) << '\n';
}

// Does not shorten the name itself; the caller passes it through shownFile first.
std::string prefixed(std::string_view file)
{
    return std::string(ProgramName) + ": " + std::string(file) + ": ";
}

} // namespace

std::string shownFile(std::string_view file)
{
    return toUtf8(shownInput(fromUtf8(file), MaxShownFileCharacters));
}

std::string shownArgument(std::string_view argument)
{
    return toUtf8(shownInput(fromUtf8(argument)));
}

void reportOutOfMemory(std::ostream& err)
{
    emit(err, std::string(ProgramName) + ": メモリが足りないため、処理を中止しました。"
                                         "入力が大きすぎないか確かめてください。");
}

void reportUsageError(std::ostream& err, std::string_view message)
{
    emit(err, std::string(ProgramName) + ": " + std::string(message) + "「" + std::string(ProgramName) +
                  " --help」で使い方を確かめてください。");
}

void reportDiagnostic(std::ostream& err, std::string_view file, const Diagnostic& diagnostic)
{
    // The name is cut before the place and message are joined to it, so a very long path cannot
    // use up the line's limit and push out the part that tells what went wrong.
    emit(err, std::string(ProgramName) + ": " + toUtf8(describeDiagnostic(fromUtf8(shownFile(file)), diagnostic)));
}

void reportMessage(std::ostream& err, const Diagnostic& diagnostic)
{
    emit(err, std::string(ProgramName) + ": " + toUtf8(diagnostic.message));
}

void reportFileError(std::ostream& err, std::string_view file, std::string_view message)
{
    emit(err, prefixed(shownFile(file)) + std::string(message));
}

} // namespace velmora::cli
