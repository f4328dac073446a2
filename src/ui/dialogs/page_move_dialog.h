#pragma once
// Form6 "移動先設定": the target page of a page move. 決定 refuses an empty box.
#include "ui/dialogs/text_box_dialog.h"

namespace velmora {

class PageMoveDialog : public TextBoxDialog {
    Q_OBJECT
public:
    explicit PageMoveDialog(QWidget* parent = nullptr);
    QString page() const { return text(); }
};

} // namespace velmora
