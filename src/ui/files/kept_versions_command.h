#pragma once
// ツール → 「以前の版を開く…」: lists the kept versions of the current scenario
// file by time, newest first, and opens the one picked as an untitled
// scenario (after the unsaved-work question), so that saving it never
// replaces the file by accident.
#include <QObject>
#include <string>

class QMenu;
class QWidget;

namespace velmora {

class Document;
class FileCommands;
class UiServices;
class VersionKeeper;

class KeptVersionsCommand : public QObject {
    Q_OBJECT
public:
    // Adds the item to menu.
    KeptVersionsCommand(Document& document, FileCommands& files, UiServices& services, const VersionKeeper& versions,
                        QWidget* owner, QMenu* menu);

    void openKeptVersion();

private:
    Document& document_;
    FileCommands& files_;
    UiServices& services_;
    const VersionKeeper& versions_;
    QWidget* owner_;
};

// "2026-12-20_14-15-30.123" as the list shows it: "2026/12/20 14:15:30".
QString shownVersionTime(const std::string& stamp);

} // namespace velmora
