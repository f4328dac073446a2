#pragma once
// Form13: a one-line input whose caption and prompt the menu item chooses
// (LineInputCaption, LineInputPrompt). Any text is accepted, empty too.
#include "ui/dialogs/text_box_dialog.h"

namespace velmora {

class LineInputDialog : public TextBoxDialog {
    Q_OBJECT
public:
    LineInputDialog(const QString& caption, const QString& prompt, QWidget* parent = nullptr);

protected:
    bool acceptInput() override { return true; }
};

} // namespace velmora
