/*
 * Arranges the page prompt, a single number box and the buttons; the base class handles reading
 * the text and refusing empty input.
 */
#include "ui/dialogs/page_move_dialog.h"

#include "ui/dialogs/dialog_layout.h"

namespace velmora {

PageMoveDialog::PageMoveDialog(QWidget* parent) : TextBoxDialog(QStringLiteral("移動先設定"), 3975, 1305, parent)
{
    setObjectName(QStringLiteral("Form6"));
    const QString prompt = QStringLiteral("移動先のページを指定して下さい。");
    addLabel(prompt, 120, 120);
    // addTextBox returns the new box, so it can be configured directly.
    dialog::makeNumberBox(addTextBox(prompt, {120, 400, 3735, 390}));
    addButtons({120, 840, 1800, 375}, {2055, 840, 1800, 375});
}

} // namespace velmora
