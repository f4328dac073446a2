#pragma once
// Crash recovery for the window's scenario. A few seconds after a change the
// unsaved work is written to a recovery file of this editor in a folder of
// the user's data (never to the scenario file); a save or 保存しない removes
// it. Work that an editor left there when it ended without either (a crash,
// a power cut, a killed session) is offered back: at start for an untitled
// scenario, when the same file is opened again for a file. Declining keeps
// that file until the next save.
//
// Each running editor writes under its own id and holds a lock on it; an
// editor that ended no longer holds its lock, which is how its files are told
// from those of an editor still running. The format and the names are the
// core's (core/recovery_file.h).
//
// The window never waits for a write: on the window's thread only the pages
// changed since the last write are copied (the document's page stamps say
// which), the others shared with the copy before; the file's bytes are made,
// compared and written on a thread of its own. The first copy of all pages
// (and the one after pages were added, removed or moved) is made a slice at
// a time between the window's events, so that typing goes on meanwhile. A file an ended editor left that cannot be read (cut short,
// altered, far too large) is named, with the offer to move it aside into
// the folder "damaged", where it is kept and no longer offered.
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

class QLockFile;
class QWidget;

namespace velmora {

class Document;
class DocumentMirror;
class UiServices;

class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // Works in folder (made when missing). The widgets' changes come through
    // mirror; questions and the one report of a failure through services.
    RecoveryKeeper(Document& document, DocumentMirror& mirror, UiServices& services, QWidget* owner, QString folder);
    ~RecoveryKeeper() override;

    // How long after a change the work is written (default 2 s). A large
    // scenario waits longer: twenty times as long as its last write took, so
    // that writing it takes only a small part of the time spent typing, but
    // never more than 5 s, so that no more than 5 s of work can be lost.
    void setDelay(int milliseconds)
    {
        delay_ = milliseconds;
        timer_.setInterval(milliseconds);
    }
    // How long the next write waits after a change, in milliseconds.
    int pause() const { return timer_.interval(); }

    // The work was saved: this editor's recovery file goes, and so do the
    // ones offered and declined since the last save.
    void saved();
    // The work was let go (保存しない) or replaced: this editor's file goes.
    void discarded();

    // Offers the newest work an ended editor left for an untitled scenario.
    // True when it was restored.
    bool offerUntitled();
    // After path was opened: offers the newest work an ended editor left for
    // it. True when it was restored (the file on disk stays as it was).
    bool offerFor(const QString& path);

    // Writes the unsaved work now, when there is any and it changed since the
    // last write, and waits until it is written.
    void writeNow();
    // The same without waiting: the write goes on beside the window.
    void startWrite();
    // Waits for a write under way, if any, and takes its outcome.
    void finishWrite();

    QString folder() const { return folder_; }
    QString ownFile() const { return written_; }   // empty while none is written

private:
    struct Found;
    struct Damaged {
        QString file;
        QString problem;
    };
    // What the writing thread did, taken on the window's thread.
    struct Outcome {
        QString file;
        std::uint64_t stamp = 0;
        int page = 0;
        std::size_t hash = 0;
        std::size_t size = 0;
        bool written = false;   // false: the same as the last write, nothing written
        std::string error;      // empty on success
        qint64 milliseconds = 0;
    };

    void changed();
    bool offer(const QString& originalPath);
    std::vector<Found> leftBehind(const QString& originalPath, std::vector<Damaged>* damaged);
    void offerToSetAside(const std::vector<Damaged>& damaged);
    void takeOutcome(Outcome outcome);
    bool snapshotCurrent() const;
    // Copies all pages into snapshot_: a slice now and the rest from the
    // event loop, then starts the write; or all at once when whole.
    void fillSnapshot(bool whole);
    void refreshSnapshot();
    QString failureReason(const std::string& error) const;
    void restore(Found& found);
    void removeOwnFile();
    void reportFailure(const QString& reason);

    Document& document_;
    DocumentMirror& mirror_;
    UiServices& services_;
    QWidget* owner_;
    QString folder_;
    QString id_;
    std::unique_ptr<QLockFile> lock_;
    std::vector<std::unique_ptr<QLockFile>> declined_;   // locks of declined files, held until a save
    std::vector<QString> declinedFiles_;
    QTimer timer_;
    QString written_;        // this editor's recovery file, when written
    int delay_ = 0;   // as set; the timer may wait longer
    std::uint64_t lastStamp_ = 0;   // the document's change stamp and page at the last write
    int lastPage_ = 0;
    // What it holds, without the time: a hash and the size, not a second
    // copy of a scenario that may be tens of megabytes.
    std::size_t lastHash_ = 0;
    std::size_t lastSize_ = 0;
    bool lastKnown_ = false;
    bool reported_ = false;
    std::set<QString> damagedNamed_;   // damaged files already named in this session

    // The work as last copied, each page's entry and text shared with the
    // writing thread; valid for the document's stamps it holds.
    struct Snapshot {
        std::vector<std::shared_ptr<const std::u16string>> entries, texts;
        std::uint64_t stamp = 0, structure = 0;
    };
    Snapshot snapshot_;
    bool filling_ = false;                        // fillSnapshot goes on from the event loop
    std::uint64_t fillStamp_ = 0, fillStructure_ = 0;   // the document's stamps when the filling began

    std::thread writer_;
    std::mutex outcomeLock_;
    std::optional<Outcome> outcome_;   // set by the writing thread
    bool writing_ = false;
    std::uint64_t writes_ = 0;   // writes started, to tell this write's news from an older one's
    bool writeAgain_ = false;   // a change came while writing: write once more after
};

} // namespace velmora
