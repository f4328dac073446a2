#pragma once
// A file's bytes, read and written whole, for tests that look at what the
// editor wrote.
#include <QByteArray>
#include <QString>

namespace velmora::testing {

// Empty when the file cannot be read.
QByteArray readAll(const QString& path);
// Fails the test when the file cannot be written.
void writeAll(const QString& path, const QByteArray& bytes);

} // namespace velmora::testing
