#include "ui/files/file_on_disk.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace velmora {

namespace {

// The same file reached by two spellings of its path gets one lock.
QString lockKey(const QString& path)
{
    const QFileInfo info(path);
    QString key = info.canonicalFilePath();
    if (key.isEmpty())
        key = QDir::cleanPath(info.absoluteFilePath());
#ifdef Q_OS_WIN
    key = key.toLower();
#endif
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
}

} // namespace

DiskStamp stampOf(const QString& path, bool hashed)
{
    DiskStamp stamp;
    const QFileInfo info(path);
    // Only a plain file is a scenario; a folder or a pipe put in its place
    // counts as a change and is never read.
    if (!info.exists() || !info.isFile())
        return stamp;
    stamp.exists = true;
    stamp.size = info.size();
    stamp.modified = info.lastModified();
    if (!hashed)
        return stamp;
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (file.open(QIODevice::ReadOnly) && hash.addData(&file))
        stamp.hash = hash.result();
    return stamp;
}

FileOnDisk::FileOnDisk() = default;

FileOnDisk::~FileOnDisk() = default;

bool FileOnDisk::take(const QString& path)
{
    stamp_ = stampOf(path);
    offered_ = stamp_;
    if (path == path_ && lock_)
        return true;
    path_ = path;
    lock(path);
    return !lockHeldElsewhere_;
}

void FileOnDisk::release()
{
    path_.clear();
    stamp_ = DiskStamp();
    offered_ = DiskStamp();
    lock_.reset();
}

void FileOnDisk::lock(const QString& path)
{
    lock_.reset();
    lockHeldElsewhere_ = false;
    if (lockFolder_.isEmpty() || !QDir().mkpath(lockFolder_))
        return;
    auto lock = std::make_unique<QLockFile>(QDir(lockFolder_).filePath(lockKey(path) + QStringLiteral(".lock")));
    // A running editor keeps its file for as long as it likes; the lock of
    // one that ended is found stale by its process id.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        lock_ = std::move(lock);
    else
        lockHeldElsewhere_ = lock->error() == QLockFile::LockFailedError;
}

bool FileOnDisk::changedOnDisk() const
{
    if (path_.isEmpty())
        return false;
    const DiskStamp now = stampOf(path_, false);
    if (!now.exists || now.size != stamp_.size)
        return true;
    // Before a save the content is compared even when size and time agree:
    // a coarse clock can give two writes in one second the same time.
    return !stampOf(path_).sameContent(stamp_);
}

bool FileOnDisk::newlyChanged()
{
    if (path_.isEmpty())
        return false;
    const DiskStamp quick = stampOf(path_, false);
    if (!quick.exists || quick.sameSizeAndTime(offered_) || quick.sameSizeAndTime(stamp_))
        return false;
    const DiskStamp now = stampOf(path_);
    const bool changed = !now.sameContent(stamp_) && !now.sameContent(offered_);
    offered_ = now;
    return changed;
}

} // namespace velmora
