#pragma once
// Form4 "フォントの設定": a font name, a size and the two style boxes, with a
// line of sample text in the chosen face and size. Shown without blocking the
// main window. The list offers the fonts by the names the game's Windows
// knows, each drawn in its own face; a name can also be typed (the game
// machine may have a font this one lacks), and a note then says the sample
// uses a stand-in. 決定 refuses silently when no font is named or the size is
// empty, and with the size message when the size begins with a number above
// 99; otherwise it accepts (the dialog hides and emits accepted()).
#include <QList>
#include <QStringList>

#include "ui/dialogs/fixed_dialog.h"
#include "ui/dialogs/font_families.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class UiServices;

class FontDialog : public FixedDialog {
    Q_OBJECT
public:
    // families: the names for Combo1, shown in the order given, each drawn in
    // the face of that name.
    FontDialog(UiServices& services, const QStringList& families, QWidget* parent = nullptr);
    // The same with the face that draws each name here (hspFontFamilies).
    FontDialog(UiServices& services, const QList<FontFamilyChoice>& choices, QWidget* parent = nullptr);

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
    QLabel* sample() const { return sample_; }
    // Empty while the chosen font is installed; says a stand-in draws the sample otherwise.
    QLabel* standInNote() const { return note_; }

private:
    void buildControls();
    void buildButtons();
    void updateSample();
    void onOk();

    UiServices& services_;
    QComboBox* combo1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QLabel* sample_ = nullptr;
    QLabel* note_ = nullptr;
    QList<FontFamilyChoice> choices_;
};

} // namespace velmora
