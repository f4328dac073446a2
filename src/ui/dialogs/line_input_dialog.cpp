/*
 * Lays out a prompt, one box and two buttons with the inherited helpers; the prompt doubles as the
 * box's accessible name.
 */
#include "ui/dialogs/line_input_dialog.h"

namespace velmora {

LineInputDialog::LineInputDialog(const QString& caption, const QString& prompt, QWidget* parent)
    : TextBoxDialog(caption, 4680, 1290, parent)
{
    setObjectName(QStringLiteral("Form13"));
    addLabel(prompt, 120, 120);
    addTextBox(prompt, {120, 390, 4440, 390});
    addButtons({120, 825, 2160, 375}, {2400, 825, 2160, 375});
}

} // namespace velmora
