#include "ui/files/recovery_keeper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string_view>

#include "core/files/atomic_file.h"
#include "core/files/file_facts.h"
#include "core/files/recovery_file.h"
#include "core/document/scenario.h"
#include "core/text/text.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"
#include "ui/editor/document_mirror.h"

namespace velmora {

namespace {

constexpr int DefaultDelay = 2000;
// Unsaved work is never older than this on disk, however large the scenario.
constexpr int LongestDelay = 5000;

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(toU16(path));
}

// The same file however the path was written.
QString samePathKey(const QString& path)
{
    if (path.isEmpty())
        return path;
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

std::unique_ptr<QLockFile> lockOf(const QString& folder, const QString& id)
{
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(id + QStringLiteral(".lock")));
    // A running editor holds its lock for hours: only an ended one's is stale.
    lock->setStaleLockTime(0);
    return lock;
}

QString shownTime(std::int64_t seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

} // namespace

struct RecoveryKeeper::Found {
    QString file;
    RecoveryRecord record;
    std::unique_ptr<QLockFile> lock;   // its ended editor's lock, now held here
};

RecoveryKeeper::RecoveryKeeper(Document& document, DocumentMirror& mirror, UiServices& services, QWidget* owner,
                               QString folder)
    : QObject(&mirror), document_(document), mirror_(mirror), services_(services), owner_(owner), folder_(std::move(folder))
{
    QDir().mkpath(folder_);
    id_ = QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-')
          + QString::number(QDateTime::currentMSecsSinceEpoch());
    lock_ = lockOf(folder_, id_);
    lock_->tryLock(0);
    timer_.setSingleShot(true);
    setDelay(DefaultDelay);
    connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::startWrite);
    connect(&mirror, &DocumentMirror::actionEnded, this, &RecoveryKeeper::changed);
}

// An editor that ends without saving or letting go (the session ends) keeps
// its file: it is offered at the next start. A write under way is finished.
RecoveryKeeper::~RecoveryKeeper()
{
    if (writer_.joinable())
        writer_.join();
}

void RecoveryKeeper::changed()
{
    // Not restarted by further changes: work typed without a pause is
    // written every few seconds all the same.
    if (document_.isModified() && !timer_.isActive())
        timer_.start();
}

void RecoveryKeeper::writeNow()
{
    if (document_.isModified() && !writing_ && !snapshotCurrent())
        fillSnapshot(true);
    startWrite();
    finishWrite();
}

void RecoveryKeeper::startWrite()
{
    timer_.stop();
    if (!document_.isModified())
        return;
    if (writing_) {
        writeAgain_ = true;
        return;
    }
    const Scenario& scenario = document_.scenario();
    const QString file = QDir(folder_).filePath(
        toQString(recoveryFileName(id_.toStdString(), scenario.currentFilePath).u16string()));
    // Nothing changed since the last write (a caret moved): no copy to make.
    if (lastKnown_ && document_.changeStamp() == lastStamp_ && scenario.currentPage == lastPage_ && file == written_)
        return;
    // The pages changed since the last write are all the window copies; the
    // record is put together by the writer.
    if (!snapshotCurrent()) {
        fillSnapshot(false);   // the write starts once all pages are copied
        return;
    }
    refreshSnapshot();
    auto record = std::make_shared<RecoveryRecord>();
    record->originalPath = scenario.currentFilePath;
    record->currentPage = scenario.currentPage;
    record->changedAt = QDateTime::currentSecsSinceEpoch();
    auto entries = snapshot_.entries;
    auto texts = snapshot_.texts;
    Outcome base;
    base.file = file;
    base.stamp = document_.changeStamp();
    base.page = scenario.currentPage;
    const bool compare = lastKnown_ && file == written_;
    const std::size_t lastHash = lastHash_, lastSize = lastSize_;
    writing_ = true;
    const std::uint64_t generation = ++writes_;
    writer_ = std::thread([this, generation, record, entries = std::move(entries), texts = std::move(texts), base,
                           compare, lastHash, lastSize]() mutable {
        QElapsedTimer took;
        took.start();
        record->data.entries.reserve(entries.size());
        record->data.texts.reserve(texts.size());
        for (std::size_t p = 0; p < texts.size(); ++p) {
            record->data.entries.push_back(*entries[p]);
            record->data.texts.push_back(*texts[p]);
        }
        entries.clear();
        texts.clear();
        Outcome outcome = std::move(base);
        const std::string body = writeRecovery(*record);
        outcome.hash = std::hash<std::string_view>{}(body);
        outcome.size = body.size();
        if (!(compare && outcome.hash == lastHash && outcome.size == lastSize)) {
            AtomicFile target(fsPath(outcome.file));
            outcome.written = target.open() && target.write(body) && target.commit();
            if (!outcome.written)
                outcome.error = target.error().empty() ? toUtf8(u"書き込めませんでした") : target.error();
        }
        outcome.milliseconds = took.elapsed();
        {
            std::lock_guard lock(outcomeLock_);
            outcome_ = std::move(outcome);
        }
        // Taken on the window's thread (the keeper joins this thread before
        // it goes, so it is still there when this is posted). A write
        // already taken by waiting for it is not taken twice, and a later
        // write is not waited for from here.
        QMetaObject::invokeMethod(
            this, [this, generation] {
                if (generation == writes_)
                    finishWrite();
            },
            Qt::QueuedConnection);
    });
}

namespace {

std::shared_ptr<const std::u16string> shared(const std::u16string& text)
{
    return std::make_shared<const std::u16string>(text);
}

// Pages copied between two looks at the window's events: a few milliseconds.
constexpr std::size_t SliceOfPages = 1024;

} // namespace

bool RecoveryKeeper::snapshotCurrent() const
{
    return !filling_ && snapshot_.structure == document_.structureStamp() &&
           snapshot_.texts.size() == document_.pageList().size();
}

void RecoveryKeeper::fillSnapshot(bool whole)
{
    const Scenario& scenario = document_.scenario();
    const std::vector<std::u16string>& entries = document_.pageList();
    // Pages added, removed or moved meanwhile: from the start again.
    if (!filling_ || fillStructure_ != document_.structureStamp() || snapshot_.texts.size() > entries.size()) {
        snapshot_ = Snapshot{};
        snapshot_.entries.reserve(entries.size());
        snapshot_.texts.reserve(entries.size());
        fillStamp_ = document_.changeStamp();
        fillStructure_ = document_.structureStamp();
        filling_ = true;
    }
    const std::size_t end = whole ? entries.size() : std::min(entries.size(), snapshot_.texts.size() + SliceOfPages);
    for (std::size_t p = snapshot_.texts.size(); p < end; ++p) {
        snapshot_.entries.push_back(shared(entries[p]));
        snapshot_.texts.push_back(shared(scenario.pageTexts[p + 1]));
    }
    if (snapshot_.texts.size() < entries.size()) {
        QTimer::singleShot(0, this, [this] {
            if (filling_)
                fillSnapshot(false);
        });
        return;
    }
    // Pages changed while the copy was made are taken by refreshSnapshot.
    filling_ = false;
    snapshot_.stamp = fillStamp_;
    snapshot_.structure = fillStructure_;
    if (!whole)
        startWrite();
}

void RecoveryKeeper::refreshSnapshot()
{
    const Scenario& scenario = document_.scenario();
    const std::vector<std::u16string>& entries = document_.pageList();
    for (const int page : document_.pagesChangedSince(snapshot_.stamp)) {
        const auto at = static_cast<std::size_t>(page - 1);
        snapshot_.entries[at] = shared(entries[at]);
        snapshot_.texts[at] = shared(scenario.pageTexts[at + 1]);
    }
    snapshot_.stamp = document_.changeStamp();
}

void RecoveryKeeper::finishWrite()
{
    if (!writing_)
        return;
    if (writer_.joinable())
        writer_.join();
    std::optional<Outcome> outcome;
    {
        std::lock_guard lock(outcomeLock_);
        outcome.swap(outcome_);
    }
    writing_ = false;
    if (outcome)
        takeOutcome(std::move(*outcome));
    if (writeAgain_) {
        writeAgain_ = false;
        if (document_.isModified() && !timer_.isActive())
            timer_.start();
    }
}

void RecoveryKeeper::takeOutcome(Outcome outcome)
{
    // The next write waits in proportion to what this one cost.
    timer_.setInterval(static_cast<int>(
        std::clamp<qint64>(outcome.milliseconds * 20, delay_, std::max(delay_, LongestDelay))));
    if (!outcome.error.empty()) {
        reportFailure(failureReason(outcome.error));
        return;
    }
    if (outcome.written) {
        // A save under another name changes the file's name.
        if (!written_.isEmpty() && written_ != outcome.file)
            QFile::remove(written_);
        written_ = outcome.file;
    }
    lastStamp_ = outcome.stamp;
    lastPage_ = outcome.page;
    lastHash_ = outcome.hash;
    lastSize_ = outcome.size;
    lastKnown_ = true;
}

// The writer's reason, or what stands in place of the folder when that is
// what failed (a FIFO where the folder should be is no "missing folder").
QString RecoveryKeeper::failureReason(const std::string& error) const
{
    const FileKind kind = fileKindOf(fsPath(folder_));
    if (kind != FileKind::Folder && kind != FileKind::Missing)
        return QStringLiteral("フォルダーではなく%1です").arg(toQString(fileKindName(kind)));
    return toQString(fromUtf8(error));
}

void RecoveryKeeper::removeOwnFile()
{
    // A write under way would bring the file back after it went.
    finishWrite();
    writeAgain_ = false;
    timer_.stop();
    if (!written_.isEmpty())
        QFile::remove(written_);
    written_.clear();
    lastKnown_ = false;
}

void RecoveryKeeper::saved()
{
    removeOwnFile();
    for (const QString& file : declinedFiles_)
        QFile::remove(file);
    declinedFiles_.clear();
    declined_.clear();
}

void RecoveryKeeper::discarded()
{
    removeOwnFile();
}

std::vector<RecoveryKeeper::Found> RecoveryKeeper::leftBehind(const QString& originalPath, std::vector<Damaged>* damaged)
{
    std::vector<Found> found;
    const QString key = samePathKey(originalPath);
    const QStringList names = QDir(folder_).entryList({QStringLiteral("*.recovery")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QString owner = QString::fromStdString(recoveryFileOwner(fsPath(name)));
        const QString file = QDir(folder_).filePath(name);
        if (owner.isEmpty() || owner == id_ || std::count(declinedFiles_.begin(), declinedFiles_.end(), file))
            continue;
        // A lock that cannot be taken belongs to an editor that still runs.
        auto lock = lockOf(folder_, owner);
        if (!lock->tryLock(0))
            continue;
        std::u16string problem;
        auto record = readRecoveryFile(fsPath(file), &problem);
        if (!record) {
            if (damaged && !damagedNamed_.count(file))
                damaged->push_back(Damaged{file, toQString(problem)});
            continue;
        }
        if (samePathKey(toQString(record->originalPath)) != key)
            continue;
        found.push_back(Found{file, std::move(*record), std::move(lock)});
    }
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.record.changedAt > b.record.changedAt; });
    return found;
}

// Each damaged file is named once a session; moved aside it is kept in
// "damaged" and no longer looked at, left in place it is named again at the
// next start.
void RecoveryKeeper::offerToSetAside(const std::vector<Damaged>& damaged)
{
    for (const Damaged& d : damaged) {
        damagedNamed_.insert(d.file);
        const QString text =
            QStringLiteral("作業の控え「%1」は読めません（%2）。\r\n"
                           "ほかのファイルの邪魔にならないよう、フォルダー「damaged」に移して残しますか？")
                .arg(QDir::toNativeSeparators(d.file), d.problem);
        if (!services_.askToDo(owner_, text, QStringLiteral("作業の控え"), QStringLiteral("移して残す"), true))
            continue;
        const QString aside = QDir(folder_).filePath(QStringLiteral("damaged"));
        QDir().mkpath(aside);
        const QString target = QDir(aside).filePath(QFileInfo(d.file).fileName());
        if (QFile::exists(target) || !QFile::rename(d.file, target))
            services_.showMessage(owner_,
                                  QStringLiteral("作業の控え「%1」をフォルダー「%2」に移せませんでした。元の場所に残します。")
                                      .arg(QDir::toNativeSeparators(d.file), QDir::toNativeSeparators(aside)),
                                  QStringLiteral("作業の控え"), true);
    }
}

bool RecoveryKeeper::offerUntitled()
{
    return offer(QString());
}

bool RecoveryKeeper::offerFor(const QString& path)
{
    return offer(path);
}

bool RecoveryKeeper::offer(const QString& originalPath)
{
    std::vector<Damaged> damaged;
    std::vector<Found> found = leftBehind(originalPath, &damaged);
    offerToSetAside(damaged);
    if (found.empty())
        return false;
    // The newest is offered; older ones wait for a later start.
    Found& newest = found.front();
    const QString time = shownTime(newest.record.changedAt);
    QString text = originalPath.isEmpty()
                       ? QStringLiteral("前回、保存されないまま終わった新しいシナリオがあります（最後の変更: %1）。").arg(time)
                       : QStringLiteral("「%1」には、保存されないまま終わった変更があります（最後の変更: %2）。")
                             .arg(QDir::toNativeSeparators(originalPath), time);
    text += QStringLiteral("\r\n復元しますか？\r\n復元しない場合も、次に保存するまで残しておきます。");
    if (services_.askRestore(owner_, text, QStringLiteral("作業の復元"))) {
        restore(newest);
        return true;
    }
    declinedFiles_.push_back(newest.file);
    declined_.push_back(std::move(newest.lock));
    return false;
}

void RecoveryKeeper::restore(Found& found)
{
    RecoveryRecord& record = found.record;
    mirror_.run([&] {
        document_.loadScenario(std::move(record.data), record.originalPath);
        if (record.currentPage > 1)
            document_.setPageNumberBox(decimal(record.currentPage));
        document_.setModified(true);
    });
    // The work is this editor's now: written under its own name before the
    // old file goes, so that no moment holds neither.
    writeNow();
    if (!written_.isEmpty())
        QFile::remove(found.file);
}

void RecoveryKeeper::reportFailure(const QString& reason)
{
    if (reported_)
        return;
    reported_ = true;
    services_.showMessage(owner_,
                          QStringLiteral("作業の控え（クラッシュからの復元用）をフォルダー「%1」に書けませんでした（%2）。\r\n"
                                         "編集は続けられますが、こまめに保存してください。")
                              .arg(QDir::toNativeSeparators(folder_), reason),
                          QStringLiteral("作業の控え"), true);
}

} // namespace velmora
