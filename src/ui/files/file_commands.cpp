#include "ui/files/file_commands.h"

#include <filesystem>
#include <new>

#include "core/checking/diagnostic_place.h"
#include "core/document/scenario.h"
#include "core/text/message_text.h"
#include "core/files/scenario_file.h"
#include "ui/editor/document_mirror.h"
#include "ui/files/file_filters.h"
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
    return std::filesystem::path(toU16(path));
}

// The reader's and writer's messages name the file and the reason; a message
// that does not name the file gets the given heading in front.
// Each line is bounded and free of control characters, whatever the path
// or the file held.
QString failureText(const QString& heading, const QString& path, const Diagnostic& error)
{
    const QString reason = toQString(oneLineMessage(error.message));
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

} // namespace

bool confirmOverwrite(UiServices& services, QWidget* owner)
{
    return services.askOkCancel(owner,
                                QStringLiteral("このファイルは既に存在します。\r\n新しいファイルに置き換えますか？"),
                                QStringLiteral("確認"), true);
}

FileCommands::FileCommands(Document& document, DocumentMirror& mirror, UiServices& services, QWidget* owner)
    : document_(document), mirror_(mirror), services_(services), owner_(owner)
{
}

void FileCommands::keepWork(RecoveryKeeper* recovery, VersionKeeper* versions)
{
    recovery_ = recovery;
    versions_ = versions;
}

void FileCommands::newScenario()
{
    if (!confirmDiscardChanges())
        return;
    if (recovery_)
        recovery_->discarded();
    mirror_.run([this] {
        document_.newScenario();
        document_.setModified(false);
    });
}

void FileCommands::openAsUntitled(ScenarioData data)
{
    if (recovery_)
        recovery_->discarded();
    mirror_.run([&] {
        document_.loadScenario(std::move(data), std::u16string());
        document_.setModified(true);
    });
}

void FileCommands::openScenario()
{
    if (!confirmDiscardChanges())
        return;
    const QString path = services_.showOpenPicker(owner_, filters::scenarioSource(), workingDirectory());
    if (path.isEmpty())
        return;
    readInto(path);
}

bool FileCommands::openScenarioFile(const QString& path)
{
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
        warning = warning || notice.severity != Severity::Note;
    }
    services_.showMessage(owner_, text, QStringLiteral("開く"), warning);
}

bool FileCommands::saveScenarioAs()
{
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
    const QString path = toQString(document_.scenario().currentFilePath);
    if (path.isEmpty())
        return false;
    if (!fileExists(path)) {
        services_.showMessage(owner_,
                              QStringLiteral("ファイルがみつかりません。\r\n名前をつけて保存を選んでください。"),
                              QStringLiteral("警告"), true);
        return false;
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
    if (recovery_)
        recovery_->saved();
    if (fileUsed_)
        fileUsed_(path);
    return true;
}

bool FileCommands::confirmDiscardChanges()
{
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
