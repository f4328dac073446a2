#pragma once
// Form14 "クイックセーブON": a slot digit (at most one character) and the name of
// its save data. Any input is accepted, empty too.
#include "ui/dialogs/text_box_dialog.h"

namespace velmora {

class QuickSaveDialog : public TextBoxDialog {
    Q_OBJECT
public:
    explicit QuickSaveDialog(QWidget* parent = nullptr);
    QString slot() const;
    QString dataName() const { return text(); }
    QLineEdit* slotBox() const { return text2_; }

protected:
    bool acceptInput() override { return true; }

private:
    QLineEdit* text2_ = nullptr;
};

} // namespace velmora
