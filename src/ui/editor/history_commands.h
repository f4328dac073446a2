#pragma once
// "元に戻す" (Ctrl+Z) and "やり直し" (Ctrl+Shift+Z, Ctrl+Y): the document's
// one history from anywhere in the main window. The same two actions stand in
// the ツール menu, the editor's context menu and the page list's; the editor
// and the page boxes leave these keys to them.
#include <QObject>
#include <functional>
#include <vector>

class QAction;
class QKeyEvent;
class QWidget;

namespace velmora {

class ActionStates;
class Document;

class HistoryCommands : public QObject {
    Q_OBJECT
public:
    using Runner = std::function<void(const std::function<void()>&)>;

    // window receives the shortcuts; runner changes the document and shows
    // the outcome (DocumentMirror::run).
    HistoryCommands(QWidget* window, Document& document, Runner runner, ActionStates& states);

    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }

    void undo();
    void redo();

    // Whether a key press is one of the history's keys.
    static bool isHistoryKey(const QKeyEvent* event);
    // For a text control's event(): a text control claims Ctrl+Z and
    // Ctrl+Shift+Z for itself before the window's shortcuts see them. True
    // when event is such a claim, now left unclaimed so that the keys reach
    // the history; the control then returns true.
    static bool leaveHistoryKeyToWindow(QEvent* event);

signals:
    // An undone or redone restructuring gave the pages these numbers
    // (element old - 1 is the new number of page old, 0 for none).
    void pagesRenumbered(const std::vector<int>& newNumber);

private:
    Document& document_;
    Runner runner_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
};

} // namespace velmora
