#include "ui/files/write_target.h"

#include <QFileInfo>

#include "core/files/atomic_file.h"
#include "ui/app/qt_text.h"

namespace velmora {

WriteTarget resolveWriteTarget(const QString& path)
{
    const auto file = followLinks(std::filesystem::path(toU16(path)));
    WriteTarget target{toQString(file.u16string()), QString()};
    // Also a file the user has no right to write: renaming over it would
    // replace it all the same when the folder allows.
    const QFileInfo info(target.path);
    if (isReadOnlyFile(file) || (info.isFile() && !info.isWritable()))
        target.refusal = QStringLiteral("読み取り専用のファイルなので書き込めません。");
    return target;
}

} // namespace velmora
