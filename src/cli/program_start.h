#pragma once
// What main() does before a command runs, the same on every system: the
// arguments as UTF-8, and standard streams that pass bytes through as they
// are. On Windows that means reading the arguments from the wide command line
// (argv is in the ANSI code page there), writing the console in UTF-8 and
// turning off text mode, which would add a CR before every LF of a script.
#include <string>
#include <vector>

namespace velmora::cli {

class ProgramStart {
public:
    ProgramStart(int argc, char** argv);
    ~ProgramStart();
    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

    // The arguments after the program's name, in UTF-8.
    const std::vector<std::string>& arguments() const { return arguments_; }

private:
    std::vector<std::string> arguments_;
    unsigned consoleOutputCodePage_ = 0;   // restored at the end (Windows)
};

} // namespace velmora::cli
