#include "cli/program_start.h"

#ifdef _WIN32
// windows.h first: shellapi.h builds on its types.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#else
#include <csignal>
#endif

namespace velmora::cli {

#ifdef _WIN32

namespace {

std::string utf8Of(const wchar_t* text)
{
    // With length -1 the size includes the closing NUL: 4 for one kana of three bytes, 1 for an
    // empty text, 0 on failure. The last two both give an empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    // Drops the NUL that the second call wrote into the buffer.
    out.resize(static_cast<std::size_t>(size) - 1);
    return out;
}

} // namespace

ProgramStart::ProgramStart(int argc, char** argv)
{
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments_.push_back(utf8Of(wide[i]));
        LocalFree(wide);
    } else {
        // Used if the wide command line cannot be split. With argc 0 the range is empty.
        arguments_.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
    }
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    consoleOutputCodePage_ = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);
}

ProgramStart::~ProgramStart()
{
    // Zero means that the code page could not be read, so there is nothing to put back.
    if (consoleOutputCodePage_ != 0)
        SetConsoleOutputCP(consoleOutputCodePage_);
}

#else

ProgramStart::ProgramStart(int argc, char** argv)
{
    // Past the file size limit a write fails with EFBIG and is reported
    // like any failed write, instead of the signal ending the program with
    // a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc > 1)
        arguments_.assign(argv + 1, argv + argc);
}

ProgramStart::~ProgramStart() = default;

#endif

} // namespace velmora::cli
