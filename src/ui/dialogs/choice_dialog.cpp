/*
 * Asks for a number of choices and checks it only when the input is to be accepted, leaving the
 * verdict to checkChoiceCount. The text is never converted here, so countText() hands on what was
 * typed.
 */
#include "ui/dialogs/choice_dialog.h"

#include "core/grammar/insertion_simple.h"
#include "ui/dialogs/dialog_layout.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"

namespace velmora {

ChoiceDialog::ChoiceDialog(UiServices& services, QWidget* parent)
    : TextBoxDialog(QStringLiteral("選択肢の数"), 5130, 1800, parent), services_(services)
{
    setObjectName(QStringLiteral("Form7"));
    const QString prompt = QStringLiteral("選択肢の数を指定して下さい。（1～9)");
    addLabel(prompt, 120, 120);
    addLabel(QStringLiteral("決定を押すと ***選択肢：1->?***　というコマンドが追加されます。"), 120, 360);
    addLabel(QStringLiteral("追加された後 ? の部分に行き先のページ番号を入力してください。"), 120, 600);
    // The box is given the same string as the label above it, so the two cannot drift apart.
    dialog::makeNumberBox(addTextBox(prompt, {120, 900, 4890, 390}));
    addButtons({120, 1350, 2385, 375}, {2625, 1350, 2385, 375});
}

bool ChoiceDialog::acceptInput()
{
    // An empty box and a bad count both return false, but only the bad count brings up a message;
    // 0 or 10, for example, would be out of range.
    switch (insertion::checkChoiceCount(toU16(countText()))) {
    case insertion::ChoiceCountCheck::Empty:
        return false;
    case insertion::ChoiceCountCheck::OutOfRange:
        services_.showMessage(this, QStringLiteral("選択肢の数は１～９の間で指定して下さい。"),
                              QStringLiteral("選択肢の数"), false);
        return false;
    case insertion::ChoiceCountCheck::Accepted:
        break;
    }
    return true;
}

} // namespace velmora
