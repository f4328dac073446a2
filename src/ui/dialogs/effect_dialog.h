#pragma once
// Form12 "特殊効果の選択": the reveal effect of a background image and whether
// the screen is cleared to black first. 決定 then asks for the picture: it
// runs the picker (owned by this dialog) and measures the chosen file, and
// accepts only when both succeed. With no effect chosen, a cancelled picker,
// a path without folder or an unreadable picture the dialog stays open.
#include <array>
#include <optional>

#include "core/grammar/insertion_picture.h"
#include "ui/dialogs/fixed_dialog.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace velmora {

class UiServices;

class EffectDialog : public FixedDialog {
    Q_OBJECT
public:
    explicit EffectDialog(UiServices& services, QWidget* parent = nullptr);

    // "1" to "4" for the chosen option button; empty when none is chosen.
    QString effect() const;
    bool clearToBlack() const;
    // Valid after the dialog accepted: the picture's name without folder and its size.
    QString fileName() const { return fileName_; }
    insertion::PictureSize pictureSize() const { return size_; }

    QRadioButton* option(int effect) const { return options_[static_cast<std::size_t>(effect - 1)]; }
    QCheckBox* clearBox() const { return check1_; }
    QPushButton* okButton() const { return command1_; }
    QPushButton* cancelButton() const { return command2_; }

private:
    void buildOptions();
    void buildButtons();
    void onOk();

    UiServices& services_;
    QGroupBox* frame1_ = nullptr;
    std::array<QRadioButton*, 4> options_{};
    QCheckBox* check1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QString fileName_;
    insertion::PictureSize size_;
};

} // namespace velmora
