/*
 * Fills the base text box dialog with a prompt, one input and two buttons; the same prompt text
 * goes to label and input.
 */
#include "ui/dialogs/calculation_dialog.h"

namespace velmora {

CalculationDialog::CalculationDialog(QWidget* parent) : TextBoxDialog(QStringLiteral("計算式の入力"), 3915, 1290, parent)
{
    setObjectName(QStringLiteral("Form11"));
    const QString prompt = QStringLiteral("計算式を入力して下さい。");
    addLabel(prompt, 120, 120);
    addTextBox(prompt, {120, 390, 3675, 390});
    addButtons({120, 825, 1770, 375}, {2025, 825, 1770, 375});
}

} // namespace velmora
