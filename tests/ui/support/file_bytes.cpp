/*
 * Reads and writes whole files through QFile; a failed QVERIFY returns only from writeAll, so the
 * calling test itself runs on.
 */
#include "support/file_bytes.h"

#include <QFile>
#include <QTest>

namespace velmora::testing {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace velmora::testing
