#include "ui/files/file_commands.h"

#include <filesystem>
#include <new>

#include "core/diagnostic_place.h"
#include "core/document/scenario.h"
#include "core/text/message_text.h"
#include "core/files/scenario_file.h"
#include "ui/editor/document_mirror.h"
#include "ui/files/file_filters.h"
#include "ui/files/file_on_disk.h"
#include "ui/files/path_helpers.h"
#include "ui/files/recovery_keeper.h"
#include "ui/files/version_keeper.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"
#include "ui/files/unwritable_text_prompt.h"
#include "ui/files/write_target.h"

namespace velmora {

namespace {

const QString ScenarioExtension = QStringLiteral(".ssf");

std::filesystem::path fsPath(const QString& path)
{
    // The path is built from UTF-16, so on Windows a Japanese file name does not pass through the
    // narrow code page.
    return std::filesystem::path(toU16(path));
}

// The reader's and writer's messages name the file and the reason; a message
// that does not name the file gets the given heading in front.
// Each line is bounded and free of control characters, whatever the path
// or the file held.
QString failureText(const QString& heading, const QString& path, const Diagnostic& error)
{
    const QString reason = toQString(oneLineMessage(error.message));
    // A reason that already names the file stands alone, so the path is not shown twice.
    if (reason.contains(path))
        return reason;
    return toQString(oneLineMessage(toU16(heading.arg(path)))) + QStringLiteral("\r\n") + reason;
}

// A file so large (or a system so short of memory) that reading it failed
// to allocate: the scenario on screen stays.
Diagnostic outOfMemory()
{
    Diagnostic error;
    error.message = u"メモリが足りないため、読み込みを中止しました。";
    return error;
}

// Marks a command as running for as long as it lives: the check of the file
// on disk waits until no command (and none of its questions) is open.
class Busy {
public:
    explicit Busy(int& depth) : depth_(depth) { ++depth_; }
    ~Busy() { --depth_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    int& depth_;
};

// A path inside a message: one bounded line, whatever it holds.
QString shownPath(const QString& path)
{
    return toQString(oneLineMessage(toU16(path)));
}

} // namespace

bool confirmOverwrite(UiServices& services, QWidget* owner)
{
    return services.askOkCancel(owner,
                                QStringLiteral("このファイルは既に存在します。\r\n新しいファイルに置き換えますか？"),
                                QStringLiteral("確認"), true);
}

FileCommands::FileCommands(Document& document, DocumentMirror& mirror, UiServices& services, QWidget* owner)
    : document_(document), mirror_(mirror), services_(services), owner_(owner), disk_(std::make_unique<FileOnDisk>())
{
}

FileCommands::~FileCommands() = default;

void FileCommands::keepOpenFilesIn(const QString& folder)
{
    disk_->setLockFolder(folder);
}

void FileCommands::keepWork(RecoveryKeeper* recovery, VersionKeeper* versions)
{
    recovery_ = recovery;
    versions_ = versions;
}

void FileCommands::newScenario()
{
    const Busy busy(busy_);
    if (!confirmDiscardChanges())
        return;
    if (recovery_)
        recovery_->discarded();
    mirror_.run([this] {
        document_.newScenario();
        document_.setModified(false);
    });
    disk_->release();
}

void FileCommands::openAsUntitled(ScenarioData data)
{
    if (recovery_)
        recovery_->discarded();
    mirror_.run([&] {
        document_.loadScenario(std::move(data), std::u16string());
        document_.setModified(true);
    });
    disk_->release();
}

void FileCommands::openScenario()
{
    const Busy busy(busy_);
    if (!confirmDiscardChanges())
        return;
    const QString path = services_.showOpenPicker(owner_, filters::scenarioSource(), workingDirectory());
    if (path.isEmpty())
        return;
    readInto(path);
}

bool FileCommands::openScenarioFile(const QString& path)
{
    const Busy busy(busy_);
    if (!confirmDiscardChanges())
        return false;
    return readInto(path);
}

bool FileCommands::readInto(const QString& path)
{
    // Read whole first: on any failure the scenario on screen stays as it was.
    Diagnostic error;
    Diagnostics notices;
    std::optional<ScenarioData> data;
    try {
        data = readScenarioFile(fsPath(path), &error, &notices);
    } catch (const std::bad_alloc&) {
        error = outOfMemory();
    }
    if (!data) {
        services_.showMessage(owner_,
                              failureText(QStringLiteral("シナリオソースファイル「%1」を開けませんでした。"), path, error),
                              QStringLiteral("開く"), true);
        return false;
    }
    if (recovery_)
        recovery_->discarded();
    mirror_.run([&] {
        document_.loadScenario(std::move(*data), toU16(path));
        document_.setModified(false);
    });
    showReadNotices(path, notices);
    tookFile(path, true);
    if (recovery_)
        recovery_->offerFor(path);
    if (fileUsed_)
        fileUsed_(path);
    return true;
}

void FileCommands::showReadNotices(const QString& path, const Diagnostics& notices)
{
    if (notices.empty())
        return;
    QString text = QStringLiteral("シナリオソースファイル「%1」を開きました。").arg(path);
    bool warning = false;
    for (const Diagnostic& notice : notices) {
        text += QStringLiteral("\r\n") + toQString(describeDiagnostic(u"", notice));
        // One notice above Note is enough to show the whole list as a warning.
        warning = warning || notice.severity != Severity::Note;
    }
    services_.showMessage(owner_, text, QStringLiteral("開く"), warning);
}

bool FileCommands::saveScenarioAs()
{
    const Busy busy(busy_);
    QString path = services_.showSavePicker(owner_, filters::scenarioSource(), workingDirectory());
    if (path.isEmpty())
        return false;
    if (!path.endsWith(ScenarioExtension, Qt::CaseSensitive))
        path += ScenarioExtension;
    if (fileExists(path) && !confirmOverwrite(services_, owner_))
        return false;
    return writeTo(path);
}

bool FileCommands::saveScenario()
{
    const Busy busy(busy_);
    const QString path = toQString(document_.scenario().currentFilePath);
    // A scenario without a file yet is saved under a name chosen now, never
    // silently not at all.
    if (path.isEmpty())
        return saveScenarioAs();
    if (!fileExists(path)) {
        services_.showMessage(owner_,
                              QStringLiteral("ファイルがみつかりません。\r\n名前をつけて保存を選んでください。"),
                              QStringLiteral("警告"), true);
        return false;
    }
    if (disk_->path() == path && disk_->changedOnDisk()) {
        const QString text =
            QStringLiteral("シナリオソースファイル「%1」は、開いた後か保存した後に、ほかのプログラムで書き換えられています。"
                           "\r\n上書きすると、そちらで書かれた内容は失われます。")
                .arg(shownPath(path));
        switch (services_.askChangedFile(owner_, text, QStringLiteral("上書き保存"))) {
        case ChangedFileAnswer::Overwrite:
            break;
        case ChangedFileAnswer::SaveAs:
            return saveScenarioAs();
        case ChangedFileAnswer::Cancel:
            return false;
        }
    }
    return writeTo(path);
}

bool FileCommands::writeTo(const QString& path)
{
    if (!settleUnwritableText(document_, mirror_, services_, owner_, WriteKind::ScenarioFile))
        return false;
    const bool existed = fileExists(path);
    const WriteTarget target = resolveWriteTarget(path);
    Diagnostic error;
    error.message = toU16(target.refusal);
    // The file as it was is kept before it is replaced; keeping it never
    // stops the save.
    if (target.refusal.isEmpty() && existed && versions_)
        versions_->keep(target.path);
    const bool written = target.refusal.isEmpty() && writeScenarioFile(document_.scenarioData(), fsPath(target.path), &error);
    if (versions_)
        versions_->report(written);
    if (!written) {
        QString text = failureText(QStringLiteral("シナリオソースファイル「%1」に保存できませんでした。"), path, error);
        if (existed)
            text += QStringLiteral("\r\n前からあったファイルは元のまま残っています。");
        services_.showMessage(owner_, text, QStringLiteral("保存"), true);
        return false;
    }
    // Only a file that was written becomes the current file.
    mirror_.run([&] {
        document_.setCurrentFilePath(toU16(path));
        document_.setModified(false);
    });
    tookFile(path, false);
    if (recovery_)
        recovery_->saved();
    if (fileUsed_)
        fileUsed_(path);
    if (saved_)
        saved_(path);
    return true;
}

void FileCommands::tookFile(const QString& path, bool warnIfOpenElsewhere)
{
    if (disk_->take(path) || !warnIfOpenElsewhere)
        return;
    services_.showMessage(owner_,
                          QStringLiteral("シナリオソースファイル「%1」は、ほかの Velmora  for HSP のウィンドウでも開かれています。"
                                         "\r\n両方で保存すると、後から保存した方が先の保存を上書きします。")
                              .arg(shownPath(path)),
                          QStringLiteral("開く"), true);
}

void FileCommands::checkFileOnDisk()
{
    // The question itself takes the focus away and gives it back.
    if (busy_ > 0 || !disk_->newlyChanged())
        return;
    const Busy busy(busy_);
    const QString path = disk_->path();
    QString text = QStringLiteral("シナリオソースファイル「%1」が、ほかのプログラムで書き換えられました。\r\n読み込み直しますか？")
                       .arg(shownPath(path));
    if (document_.isModified())
        text += QStringLiteral("\r\nこのウィンドウで保存していない変更は失われます。");
    if (services_.askToDo(owner_, text, QStringLiteral("ファイルの変更"), QStringLiteral("読み込み直す"),
                          !document_.isModified()))
        readInto(path);
}

bool FileCommands::confirmDiscardChanges()
{
    const Busy busy(busy_);
    if (!document_.isModified())
        return true;
    switch (services_.askSaveChanges(owner_)) {
    case SaveChangesAnswer::Save: {
        const QString path = toQString(document_.scenario().currentFilePath);
        return !path.isEmpty() && fileExists(path) ? saveScenario() : saveScenarioAs();
    }
    case SaveChangesAnswer::Discard:
        if (recovery_)
            recovery_->discarded();
        return true;
    case SaveChangesAnswer::Cancel:
        break;
    }
    return false;
}

} // namespace velmora
