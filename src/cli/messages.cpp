#include "cli/messages.h"

#include "core/diagnostic_place.h"
#include "core/text.h"

namespace velmora::cli {

namespace {

// A message must stay on one line, whatever a command line in it held.
std::string oneLine(std::string text)
{
    for (auto& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

} // namespace

void reportUsageError(std::ostream& err, std::string_view message)
{
    err << ProgramName << ": " << message << "「" << ProgramName << " --help」で使い方を確かめてください。\n";
}

void reportDiagnostic(std::ostream& err, std::string_view file, const Diagnostic& diagnostic)
{
    err << ProgramName << ": " << oneLine(toUtf8(describeDiagnostic(fromUtf8(file), diagnostic))) << '\n';
}

void reportMessage(std::ostream& err, const Diagnostic& diagnostic)
{
    err << ProgramName << ": " << oneLine(toUtf8(diagnostic.message)) << '\n';
}

void reportFileError(std::ostream& err, std::string_view file, std::string_view message)
{
    err << ProgramName << ": " << file << ": " << oneLine(std::string(message)) << '\n';
}

} // namespace velmora::cli
