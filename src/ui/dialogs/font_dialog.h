#pragma once
// Form4 "フォントの設定": a font from the installed families, a size and the two
// style boxes. Shown without blocking the main window. 決定 refuses silently
// when no font is chosen or the size is empty, and with the size message when
// the size begins with a number above 99; otherwise it accepts (the dialog
// hides and emits accepted()).
#include <QStringList>

#include "ui/dialogs/fixed_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace velmora {

class UiServices;

class FontDialog : public FixedDialog {
    Q_OBJECT
public:
    // families: the names for Combo1, shown in the order given.
    FontDialog(UiServices& services, const QStringList& families, QWidget* parent = nullptr);

    QString fontName() const;
    QString sizeText() const;
    bool bold() const;
    bool italic() const;

    QComboBox* fontList() const { return combo1_; }
    QLineEdit* sizeBox() const { return text1_; }
    QCheckBox* boldBox() const { return check1_; }
    QCheckBox* italicBox() const { return check2_; }
    QPushButton* okButton() const { return command1_; }
    QPushButton* cancelButton() const { return command2_; }

private:
    void buildControls(const QStringList& families);
    void buildButtons();
    void onOk();

    UiServices& services_;
    QComboBox* combo1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};

} // namespace velmora
