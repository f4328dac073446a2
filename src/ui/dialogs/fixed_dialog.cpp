/*
 * Passes caption and twip size to the shared layout helper once, then centres the window after
 * each show event.
 */
#include "ui/dialogs/fixed_dialog.h"

#include "ui/dialogs/dialog_layout.h"

namespace velmora {

FixedDialog::FixedDialog(const QString& caption, int widthTwips, int heightTwips, QWidget* parent)
    : QDialog(parent)
{
    dialog::setUpFixedDialog(this, caption, widthTwips, heightTwips);
}

void FixedDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base class has handled the event.
    dialog::centreOnScreen(this);
}

} // namespace velmora
