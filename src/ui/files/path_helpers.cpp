#include "ui/files/path_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora {

namespace {

#ifdef Q_OS_WIN
constexpr QChar Separator = u'\\';
#else
constexpr QChar Separator = u'/';
#endif

} // namespace

std::optional<QString> fileNameFromPath(const QString& path)
{
    // The search runs over UTF-16 characters, so a double-byte character whose
    // code page 932 form holds the byte 0x5C is never taken for a separator.
    const QString native = QDir::toNativeSeparators(path);
    const qsizetype cut = native.lastIndexOf(Separator);
    if (cut < 0)
        return std::nullopt;
    return native.mid(cut + 1);
}

bool fileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    QString tested = QDir::toNativeSeparators(path);
    if (tested.endsWith(Separator))
        tested.chop(1);
    if (tested.isEmpty() || !QFileInfo(tested).isFile())
        return false;
    QFile file(tested);
    return file.open(QIODevice::ReadOnly);
}

QString workingDirectory()
{
    return QDir::currentPath();
}

} // namespace velmora
