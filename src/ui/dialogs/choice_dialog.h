#pragma once
// Form7 "選択肢の数": the number of choices. 決定 refuses an empty box silently
// and a count outside 1 to 9 with the range message; the dialog stays open.
#include "ui/dialogs/text_box_dialog.h"

namespace velmora {

class UiServices;

class ChoiceDialog : public TextBoxDialog {
    Q_OBJECT
public:
    explicit ChoiceDialog(UiServices& services, QWidget* parent = nullptr);
    // The count exactly as typed.
    QString countText() const { return text(); }

protected:
    bool acceptInput() override;

private:
    UiServices& services_;
};

} // namespace velmora
