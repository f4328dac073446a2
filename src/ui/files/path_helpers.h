#pragma once
// The path helpers every file command uses.
#include <QString>
#include <optional>

namespace velmora {

// The file name of a path without its folder: the characters after the last
// separator of the platform the program runs on (a backslash on Windows, where
// Qt's forward slashes are first turned into native separators; a slash
// elsewhere). Empty when the separator is the last character; nothing when the
// path holds no separator (the empty path included), so that a bare name never
// goes into a command line as if it had been picked.
std::optional<QString> fileNameFromPath(const QString& path);

// True when path names a file that can be opened for reading now. The empty
// path, a folder and an unreadable file give false; one trailing separator is
// removed before the test.
bool fileExists(const QString& path);

// The process's working directory, the initial folder of every picker.
QString workingDirectory();

} // namespace velmora
