#pragma once
// The shape shared by the small insertion dialogs: labels, one input box
// Text1, and the buttons 決定 (default, Enter) and キャンセル. キャンセル, Escape
// and the close box reject the dialog; 決定 accepts it when acceptInput() agrees.
#include "ui/dialogs/fixed_dialog.h"

class QLineEdit;
class QPushButton;

namespace velmora {

class TextBoxDialog : public FixedDialog {
    Q_OBJECT
public:
    // Typed text of Text1, exactly as typed.
    QString text() const;
    QLineEdit* textBox() const { return text1_; }
    QPushButton* okButton() const { return command1_; }
    QPushButton* cancelButton() const { return command2_; }

protected:
    struct Box {
        int left, top, width, height;
    };
    // Caption and client size in twips; the dialog's widgets are built by the
    // derived constructor through the helpers below, in tab order.
    TextBoxDialog(const QString& caption, int widthTwips, int heightTwips, QWidget* parent);
    void addLabel(const QString& text, int left, int top);
    QLineEdit* addTextBox(const QString& accessibleName, Box place);
    void addButtons(Box ok, Box cancel);
    // 決定 accepts only when this returns true; the default refuses empty input.
    virtual bool acceptInput();

private:
    void onOk();

    QLineEdit* text1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};

} // namespace velmora
