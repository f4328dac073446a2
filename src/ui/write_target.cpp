#include "ui/write_target.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

namespace {

constexpr int MaxLinkDepth = 32;   // as the system's own limit on following links

QString followLinks(const QString& path)
{
    QString current = path;
    for (int depth = 0; depth < MaxLinkDepth; ++depth) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        // A relative link is relative to the folder that holds it.
        const QString target = info.symLinkTarget();
        current = QDir::isAbsolutePath(target) ? target : info.dir().filePath(target);
    }
    return current;
}

bool hasNoWriteBits(const QFileInfo& info)
{
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return (info.permissions() & anyWrite) == 0;
}

} // namespace

WriteTarget resolveWriteTarget(const QString& path)
{
    WriteTarget target{followLinks(path), QString()};
    const QFileInfo info(target.path);
    // The permission bits rather than the rights of the user: a user with
    // rights over every file would otherwise replace a file marked read-only.
    if (info.exists() && info.isFile() && (!info.isWritable() || hasNoWriteBits(info)))
        target.refusal = QStringLiteral("読み取り専用のファイルなので書き込めません。");
    return target;
}

} // namespace velmora
