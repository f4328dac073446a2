#include "cli/messages.h"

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
    err << ProgramName << ": " << file << ": ";
    if (diagnostic.page > 0)
        err << diagnostic.page << "ページ ";
    if (diagnostic.line > 0)
        err << diagnostic.line << "行目";
    if (diagnostic.line > 0 && diagnostic.column > 0)
        err << " " << diagnostic.column << "文字目";
    if (diagnostic.page > 0 || diagnostic.line > 0)
        err << ": ";
    err << oneLine(toUtf8(diagnostic.message)) << '\n';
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
