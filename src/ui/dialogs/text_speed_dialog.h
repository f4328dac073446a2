#pragma once
// Form3 "文章表示速度設定": the text speed. 決定 refuses an empty box.
#include "ui/dialogs/text_box_dialog.h"

namespace velmora {

class TextSpeedDialog : public TextBoxDialog {
    Q_OBJECT
public:
    explicit TextSpeedDialog(QWidget* parent = nullptr);
    QString speed() const { return text(); }
};

} // namespace velmora
