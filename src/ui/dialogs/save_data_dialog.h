#pragma once
// Form9 "セーブデータの名称": the name of save data to save or load. 決定
// refuses an empty box.
#include "ui/dialogs/text_box_dialog.h"

namespace velmora {

class SaveDataDialog : public TextBoxDialog {
    Q_OBJECT
public:
    explicit SaveDataDialog(QWidget* parent = nullptr);
    QString dataName() const { return text(); }
};

} // namespace velmora
