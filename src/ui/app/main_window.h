#pragma once
// Form1, the main window "Velmora  for HSP": the page list on the left, the
// editor on the right, the bar with the page number and the page count below,
// and the menu bar. The window owns the Document and mirrors it (see
// DocumentMirror); message boxes and pickers go through the UiServices given.
#include <QMainWindow>
#include <memory>

#include "core/document/scenario.h"

class QLabel;
class QMenu;
class QMimeData;

namespace velmora {

class ActionStates;
class CommandInsertion;
class DockRoom;
class DocumentMirror;
class EditorWidget;
class FileCommands;
class HelpWindow;
class HistoryCommands;
class PageBox;
class PageListWidget;
class RecoveryKeeper;
class StoryMapView;
class ToolsMenu;
class UiServices;
class VersionKeeper;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(UiServices& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    Document& document() { return document_; }
    DocumentMirror& mirror() { return *mirror_; }
    FileCommands& fileCommands() { return *files_; }
    // Every part of the window registers its actions' enabling here.
    ActionStates& actionStates() { return *states_; }
    HistoryCommands& history() { return *history_; }
    ToolsMenu& tools() { return *tools_; }

    // Opens a scenario file given at start-up or dropped on the window, after
    // the unsaved-work question. False when it was not opened.
    bool openFile(const QString& path);

    // Keeps the author's work in folder (the program gives the user's data
    // folder, tests their own): crash recovery files in "recovery", the
    // versions saves replaced in "versions", and ツール → 以前の版を開く.
    // Without it the window keeps neither.
    void keepWorkIn(const QString& folder);
    RecoveryKeeper* recovery() const { return recovery_; }

    // Adds a menu to the menu bar just before ヘルプ(&H).
    void insertMenuBeforeHelp(QMenu* menu);

    // The designed client size and the menu bar's needs, in pixels.
    QSize designedSize() const;

    // Places the controls from the window's outer size (the layout rule).
    void applyLayoutRule();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    // The controls' area never gets smaller than five lines of the editor
    // and of the page list (with the bottom bar whole), whatever the docks
    // hold; it follows the fonts.
    void keepRoomForControls();
    void buildFileMenu();
    void buildPageItems();
    void buildCommandMenu();
    void buildHelpMenu();
    void buildHistoryItems();
    // The docks and the commands beside them (main_window_docks.cpp).
    void buildStoryDocks();
    void buildPlayDocks();
    QAction* addItem(QMenu* menu, const QString& caption, const QString& name);
    QAction* addSeparator(QMenu* menu, const QString& name);

    void editHeading();
    void showVersion();
    // The title names the scenario's file (無題 without one) and marks
    // unsaved changes: "story.ssf* - Velmora  for HSP".
    void showFileInTitle();
    void showSaved(const QString& path);
    QString droppedScenario(const QMimeData* data) const;
    int px(int twips) const;
    int twips(int pixels) const;

    Document document_;
    UiServices& services_;
    EditorWidget* editor_ = nullptr;
    PageListWidget* pageList_ = nullptr;
    QWidget* bar_ = nullptr;
    PageBox* pageNumber_ = nullptr;
    PageBox* pageCount_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QLabel* savedNote_ = nullptr;   // in the status bar: where and when the last save went
    QMenu* helpMenu_ = nullptr;
    ActionStates* states_ = nullptr;
    HistoryCommands* history_ = nullptr;
    std::unique_ptr<DocumentMirror> mirror_;
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<CommandInsertion> insertion_;
    HelpWindow* helpWindow_ = nullptr;
    ToolsMenu* tools_ = nullptr;   // ツール(&T): problems, colouring, search, statistics
    DockRoom* dockRoom_ = nullptr;
    StoryMapView* storyMap_ = nullptr;
    RecoveryKeeper* recovery_ = nullptr;
    std::unique_ptr<VersionKeeper> versions_;
};

} // namespace velmora
