#pragma once
// The editor Text1: a plain text box that never wraps lines, so every line of
// the page is one line of the editor. Tab moves the focus on, as in the rest
// of the window; Ctrl+Tab types a tab character.
#include <QPlainTextEdit>

namespace velmora {

class EditorWidget : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EditorWidget(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace velmora
