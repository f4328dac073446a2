#pragma once
// The page-number box Text2 and the page-count box Text4: one-line boxes,
// right-aligned on white, that take at most four characters of typing but
// show whole any text the program sets (page 10000 shows "10000").
#include <QLineEdit>

namespace velmora {

class PageBox : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int TypingLimit = 4;

    PageBox(const QString& objectName, const QString& accessibleName, QWidget* parent = nullptr);

protected:
    // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y go to the document's history, not to
    // the box's own undo of its typing.
    bool event(QEvent* event) override;
    // The validator refuses typing beyond the limit only while the box holds
    // no more than the limit; this also refuses it when the program has set a
    // longer number.
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool wouldExceedLimit(const QString& inserted) const;
};

} // namespace velmora
