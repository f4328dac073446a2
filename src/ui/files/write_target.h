#pragma once
// Where a save or a generated script really goes. The writers write a file
// beside the target and rename it over the target, which on its own would
// replace a symbolic link by a plain file (the file it pointed to keeping the
// old contents) and would replace a read-only file without a word.
#include <QString>

namespace velmora {

struct WriteTarget {
    QString path;     // the file to write: path itself, or the file a link leads to
    QString refusal;  // why nothing may be written there; empty when writing may go on
};

// Follows symbolic links to the file they lead to (also when it does not exist
// yet) and refuses an existing file that nobody may write to.
WriteTarget resolveWriteTarget(const QString& path);

} // namespace velmora
