/*
 * Sets up the save data name form from the inherited helpers; the base class's acceptInput keeps
 * it open while the box is empty.
 */
#include "ui/dialogs/save_data_dialog.h"

namespace velmora {

SaveDataDialog::SaveDataDialog(QWidget* parent) : TextBoxDialog(QStringLiteral("セーブデータの名称"), 4680, 1305, parent)
{
    setObjectName(QStringLiteral("Form9"));
    const QString prompt = QStringLiteral("Save/Load をするセーブデータの名前を入力してください。");
    addLabel(prompt, 120, 120);
    addTextBox(prompt, {120, 400, 4440, 390});
    addButtons({120, 840, 2160, 375}, {2400, 840, 2160, 375});
}

} // namespace velmora
