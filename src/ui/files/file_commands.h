#pragma once
// The file menu's scenario commands: 新規作成, 開く, 名前をつけて保存, 上書き保存,
// and the question about unsaved work that comes before replacing or closing
// a changed scenario. Every failure is shown with the file and the reason; a
// failed open leaves the scenario as it was, a failed save the old file.
// 上書き保存 without a file is 名前をつけて保存; a file another program changed
// since it was read or saved is not saved over without asking.
#include <QString>
#include <functional>
#include <memory>

#include "core/diagnostic.h"

class QWidget;

namespace velmora {

class Document;
class DocumentMirror;
class FileOnDisk;
class RecoveryKeeper;
class UiServices;
class VersionKeeper;
struct ScenarioData;

class FileCommands {
public:
    FileCommands(Document& document, DocumentMirror& mirror, UiServices& services, QWidget* owner);
    ~FileCommands();

    void newScenario();
    void openScenario();
    // Opens path after the unsaved-work question (start-up file, dropped file).
    bool openScenarioFile(const QString& path);
    // The save commands; true when the scenario was written.
    bool saveScenarioAs();
    bool saveScenario();

    // "変更を保存しますか？" when the scenario changed since it was opened, saved
    // or created. True when the caller may go on (saved, or not to be saved).
    bool confirmDiscardChanges();

    // Crash recovery and kept versions for the commands (either may be null):
    // a save keeps the old file first and removes the recovery file after,
    // 保存しない removes it, an open offers work left for that file.
    void keepWork(RecoveryKeeper* recovery, VersionKeeper* versions);
    // Shows data as a new untitled scenario, changed (so that closing asks),
    // after the caller's unsaved-work question.
    void openAsUntitled(ScenarioData data);
    // Called with the path of every scenario file opened or saved (the list
    // of recent files keeps them).
    void setFileUsed(std::function<void(const QString&)> used) { fileUsed_ = std::move(used); }
    // Called with the path after every save that wrote the file.
    void setSaved(std::function<void(const QString&)> saved) { saved_ = std::move(saved); }

    // The locks telling this user's editors which file each has open are
    // kept in folder (a folder of the user's data); without one none is kept.
    void keepOpenFilesIn(const QString& folder);
    // When the window gets the focus back: a file that another program
    // changed since it was read or saved is offered for reading again
    // (once for each change).
    void checkFileOnDisk();

private:
    bool readInto(const QString& path);
    // Once after an open: what the reader left unread at the file's end.
    void showReadNotices(const QString& path, const Diagnostics& notices);
    bool writeTo(const QString& path);
    // The file is the scenario's now; warns when another editor has it open.
    void tookFile(const QString& path, bool warnIfOpenElsewhere);

    Document& document_;
    DocumentMirror& mirror_;
    UiServices& services_;
    QWidget* owner_;
    RecoveryKeeper* recovery_ = nullptr;
    VersionKeeper* versions_ = nullptr;
    std::function<void(const QString&)> fileUsed_;
    std::function<void(const QString&)> saved_;
    std::unique_ptr<FileOnDisk> disk_;
    int busy_ = 0;   // commands running (their questions may be open)
};

// The overwrite question shared by the save-as and script generation commands.
bool confirmOverwrite(UiServices& services, QWidget* owner);

} // namespace velmora
