#pragma once
// The editor Text1: a plain text box that never wraps lines, so every line of
// the page is one line of the editor. Tab moves the focus on, as in the rest
// of the window; Ctrl+Tab types a tab character. The widget keeps no undo of
// its own: the document's history undoes every change, and the history's
// keys and context menu items belong to the window (setHistoryActions).
#include <QPlainTextEdit>
#include <QPointer>

namespace velmora {

class EditorWidget : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EditorWidget(QWidget* parent = nullptr);

    // The items that replace Qt's own undo and redo in the context menu.
    void setHistoryActions(QAction* undo, QAction* redo);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QPointer<QAction> undo_;
    QPointer<QAction> redo_;
};

} // namespace velmora
