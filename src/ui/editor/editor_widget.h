#pragma once
// The editor Text1: a plain text box that never wraps lines, so every line of
// the page is one line of the editor. Tab moves the focus on, as in the rest
// of the window; Ctrl+Tab types a tab character. A narrow margin on the left
// can mark lines (the route search marks the text lines no route shows). The
// widget keeps no undo of its own: the document's history undoes every
// change, and the history's keys and context menu items belong to the window
// (setHistoryActions).
#include <QPlainTextEdit>
#include <QPointer>
#include <set>

namespace velmora {

class EditorWidget : public QPlainTextEdit {
    Q_OBJECT
public:
    // font, made larger in proportion when the desktop's font is larger
    // than usual.
    static QFont followingDesktop(QFont font);
    explicit EditorWidget(QWidget* parent = nullptr);

    // The items that replace Qt's own undo and redo in the context menu.
    void setHistoryActions(QAction* undo, QAction* redo);
    // Marks these lines (from 1) in the margin, with tip as their tool tip;
    // an empty set removes the margin.
    void setLineMarks(std::set<int> lines, const QString& tip = {});
    const std::set<int>& lineMarks() const { return marks_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class LineMarkMargin;
    void paintMargin(QPaintEvent* event);
    int markAt(int y) const;

    QWidget* margin_ = nullptr;
    std::set<int> marks_;
    QString markTip_;
    QPointer<QAction> undo_;
    QPointer<QAction> redo_;
};

} // namespace velmora
