#pragma once
// What the editor knows of its scenario file as it lies on disk: its size,
// time and content hash when the editor last read or wrote it, so that a
// change made by another program (or another editor) is noticed before it
// is saved over; and a lock in the user's data folder telling the editors of
// this user which of them has the file open. Nothing is ever written beside
// the scenario.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>

class QLockFile;

namespace velmora {

// The file as it was once seen.
struct DiskStamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    QByteArray hash;   // empty when the file could not be read

    // Size and time only: equal stamps need no hashing.
    bool sameSizeAndTime(const DiskStamp& other) const
    {
        return exists == other.exists && size == other.size && modified == other.modified;
    }
    bool sameContent(const DiskStamp& other) const
    {
        return exists == other.exists && size == other.size && hash == other.hash;
    }
};

// The stamp of path now. With hashed false the hash is left empty.
DiskStamp stampOf(const QString& path, bool hashed = true);

class FileOnDisk {
public:
    FileOnDisk();
    ~FileOnDisk();

    // Where the locks are kept (a folder of the user's data, made when
    // missing); without one no lock is taken.
    void setLockFolder(const QString& folder) { lockFolder_ = folder; }

    // The editor has just read or written path: its stamp is taken and the
    // lock moves to it. False when another running editor holds that file's
    // lock (this one then holds none for it).
    bool take(const QString& path);
    // The scenario no longer has a file (新規作成, an untitled version).
    void release();

    QString path() const { return path_; }

    // True when the file's content differs from what was read or written
    // (a file that went missing counts as changed too).
    bool changedOnDisk() const;
    // The same, for the reload offer, cheaper and once for each change: a
    // file whose size and time are as they were is not read, and a state
    // already offered (and declined) is not offered again.
    bool newlyChanged();

private:
    void lock(const QString& path);

    QString lockFolder_;
    QString path_;
    DiskStamp stamp_;
    DiskStamp offered_;   // the state last offered for reloading
    std::unique_ptr<QLockFile> lock_;
    bool lockHeldElsewhere_ = false;
};

} // namespace velmora
