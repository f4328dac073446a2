#pragma once
// The menu "ツール(&T)" and the authoring aids behind it: the problems dock,
// the colouring of command lines in the editor, the search and replace dialog
// and the statistics. A main window makes one and inserts menu() before
// "ヘルプ(&H)".
#include <QObject>
#include <functional>

class QAbstractItemModel;
class QAction;
class QMainWindow;
class QMenu;
class QPlainTextEdit;

namespace velmora {

class ActionStates;
class CommandHighlighter;
class Document;
class ProblemsPanel;
class SearchDialog;

class ToolsMenu : public QObject {
    Q_OBJECT
public:
    using Runner = std::function<void(const std::function<void()>&)>;

    // editor shows the document's current page; runner is the window's way to
    // change the document (DocumentMirror::run). The dock belongs to window
    // but floats beside it, hidden until chosen from the menu.
    ToolsMenu(QMainWindow& window, Document& document, QPlainTextEdit& editor, Runner runner);
    ~ToolsMenu() override;

    QMenu* menu() const { return menu_; }
    ProblemsPanel* panel() const { return panel_; }
    CommandHighlighter* highlighter() const { return highlighter_; }
    SearchDialog* search() const { return search_; }

    // Re-check when the page list changes (headings, page count).
    void watchPageList(QAbstractItemModel* model);

    void showStatistics();
    // Registers the items whose enabling follows the document.
    void registerStates(ActionStates& states);
    // Shows the problems panel with a fresh check (as its menu item does).
    void showProblems();

private:
    void editorChanged();
    void returnToEditor();
    void showPageDiagnostics();

    QMainWindow& window_;
    Document& document_;
    QPlainTextEdit& editor_;
    QMenu* menu_ = nullptr;
    ProblemsPanel* panel_ = nullptr;
    CommandHighlighter* highlighter_ = nullptr;
    SearchDialog* search_ = nullptr;
    QAction* undoReplace_ = nullptr;
    QAction* problems_ = nullptr;
    int shownPage_ = 0;   // the page whose findings the colouring shows
};

} // namespace velmora
