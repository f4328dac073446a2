/*
 * Stacks four lines of explanation above one number box and the buttons, using the inherited
 * helpers.
 */
#include "ui/dialogs/text_speed_dialog.h"

#include "ui/dialogs/dialog_layout.h"

namespace velmora {

TextSpeedDialog::TextSpeedDialog(QWidget* parent) : TextBoxDialog(QStringLiteral("文章表示速度設定"), 3945, 2010, parent)
{
    setObjectName(QStringLiteral("Form3"));
    const QString prompt = QStringLiteral("文章を表示する速さを入力してください。");
    // Only this first line is also the box's accessible name; the three labels below are purely
    // visual.
    addLabel(prompt, 120, 120);
    addLabel(QStringLiteral("0を指定した場合は一瞬で表示されます。"), 120, 360);
    addLabel(QStringLiteral("それ以上の数を指定した場合は、"), 120, 600);
    addLabel(QStringLiteral("値に応じた長さのウエイトが入って表示されます。"), 120, 840);
    dialog::makeNumberBox(addTextBox(prompt, {120, 1110, 3705, 390}));
    addButtons({120, 1560, 1755, 375}, {2070, 1560, 1755, 375});
}

} // namespace velmora
