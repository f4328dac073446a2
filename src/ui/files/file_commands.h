#pragma once
// The file menu's scenario commands: 新規作成, 開く, 名前をつけて保存, 上書き保存,
// and the question about unsaved work that comes before replacing or closing
// a changed scenario. Every failure is shown with the file and the reason; a
// failed open leaves the scenario as it was, a failed save the old file.
#include <QString>
#include <functional>

#include "core/checking/diagnostic.h"

class QWidget;

namespace velmora {

class Document;
class DocumentMirror;
class RecoveryKeeper;
class UiServices;
class VersionKeeper;
struct ScenarioData;

class FileCommands {
public:
    FileCommands(Document& document, DocumentMirror& mirror, UiServices& services, QWidget* owner);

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

private:
    bool readInto(const QString& path);
    // Once after an open: what the reader left unread at the file's end.
    void showReadNotices(const QString& path, const Diagnostics& notices);
    bool writeTo(const QString& path);

    Document& document_;
    DocumentMirror& mirror_;
    UiServices& services_;
    QWidget* owner_;
    RecoveryKeeper* recovery_ = nullptr;
    VersionKeeper* versions_ = nullptr;
    std::function<void(const QString&)> fileUsed_;
};

// The overwrite question shared by the save-as and script generation commands.
bool confirmOverwrite(UiServices& services, QWidget* owner);

} // namespace velmora
