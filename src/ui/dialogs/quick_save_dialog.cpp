/*
 * Extends the one-box form with a second box for the slot. The base class's text() returns the
 * name, while slot() reads the extra box.
 */
#include "ui/dialogs/quick_save_dialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "ui/dialogs/dialog_layout.h"

namespace velmora {

QuickSaveDialog::QuickSaveDialog(QWidget* parent) : TextBoxDialog(QStringLiteral("クイックセーブON"), 4680, 1665, parent)
{
    setObjectName(QStringLiteral("Form14"));
    const QString slotPrompt = QStringLiteral("ONにするセーブ番号(1～9)と、");
    const QString namePrompt = QStringLiteral("それに対応させるセーブデータ名を入力して下さい。");
    addLabel(slotPrompt, 120, 120);
    addLabel(namePrompt, 120, 360);
    // The name box comes first so that it is Text1; the slot box stands left of it.
    QLineEdit* name = addTextBox(namePrompt, {840, 690, 3720, 390});
    text2_ = addTextBox(slotPrompt, {120, 690, 615, 390});
    // addTextBox names only the first box it makes, so this one is named here.
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setMaxLength(1);
    dialog::makeNumberBox(text2_);
    addButtons({120, 1170, 2160, 375}, {2400, 1170, 2160, 375});
    // The slot was created second but is filled in first, so tab order and focus are set
    // explicitly; addTextBox had given focus to the name.
    setTabOrder(text2_, name);
    setTabOrder(name, okButton());
    setTabOrder(okButton(), cancelButton());
    text2_->setFocus();
}

QString QuickSaveDialog::slot() const
{
    return text2_->text();
}

} // namespace velmora
