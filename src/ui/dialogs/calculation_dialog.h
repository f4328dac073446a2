#pragma once
// Form11 "計算式の入力": one HSP statement. Any text is accepted, empty too.
#include "ui/dialogs/text_box_dialog.h"

namespace velmora {

class CalculationDialog : public TextBoxDialog {
    Q_OBJECT
public:
    explicit CalculationDialog(QWidget* parent = nullptr);
    QString formula() const { return text(); }

protected:
    bool acceptInput() override { return true; }
};

} // namespace velmora
