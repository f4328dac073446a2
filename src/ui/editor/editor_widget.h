#pragma once
// The editor Text1: a plain text box that never wraps lines, so every line of
// the page is one line of the editor. Tab moves the focus on, as in the rest
// of the window; Ctrl+Tab types a tab character. A narrow margin on the left
// can mark lines (the route search marks the text lines no route shows).
#include <QPlainTextEdit>
#include <set>

namespace velmora {

class EditorWidget : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EditorWidget(QWidget* parent = nullptr);

    // Marks these lines (from 1) in the margin, with tip as their tool tip;
    // an empty set removes the margin.
    void setLineMarks(std::set<int> lines, const QString& tip = {});
    const std::set<int>& lineMarks() const { return marks_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class LineMarkMargin;
    void paintMargin(QPaintEvent* event);
    int markAt(int y) const;

    QWidget* margin_ = nullptr;
    std::set<int> marks_;
    QString markTip_;
};

} // namespace velmora
