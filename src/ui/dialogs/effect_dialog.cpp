/*
 * Collects a display effect, a clear-to-black option and a picture file in one dialog. The effect
 * and the option are read live from the controls, while the picture's name and size are stored
 * only when onOk has obtained both. The OK button therefore leads through a chain of steps: an
 * effect must be chosen, a file picked, and its size and name found. A step that fails leaves the
 * dialog open with the choices as they were.
 */
#include "ui/dialogs/effect_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "ui/dialogs/dialog_layout.h"
#include "ui/files/file_filters.h"
#include "ui/dialogs/measure_picture.h"
#include "ui/files/path_helpers.h"
#include "ui/app/ui_services.h"

namespace velmora {
namespace {

struct OptionPlace {
    const char16_t* caption;
    int left, top, width;
};

// Places inside Frame1, in twips.
const OptionPlace OptionPlaces[] = {
    {u"効果１ ： 両端から表示", 120, 240, 2175},
    {u"効果２ ： 横方向に表示", 2520, 240, 2055},
    {u"効果３ ： 縦方向に表示", 120, 600, 2175},
    {u"効果４ ： 左から右へ表示", 2520, 600, 2295},
};

} // namespace

EffectDialog::EffectDialog(UiServices& services, QWidget* parent)
    : FixedDialog(QStringLiteral("特殊効果の選択"), 5430, 2385, parent), services_(services)
{
    setObjectName(QStringLiteral("Form12"));
    dialog::placeLabel(dialog::label(this, QStringLiteral("使用する特殊効果を選択してください。")), 120, 120);
    buildOptions();
    check1_ = new QCheckBox(QStringLiteral("黒で画面をクリアしてから表示する。"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    dialog::place(check1_, 2400, 1560, 3735, 375);
    buildButtons();
    // Check1, Command2, Command1, then the options from the fourth to the first.
    setTabOrder(check1_, command2_);
    // Each call puts its second widget right after its first, so the pairs must follow the chain
    // from front to back; swapping calls could break up links already made.
    setTabOrder(command2_, command1_);
    setTabOrder(command1_, options_[3]);
    setTabOrder(options_[3], options_[2]);
    setTabOrder(options_[2], options_[1]);
    setTabOrder(options_[1], options_[0]);
    check1_->setFocus();
}

void EffectDialog::buildOptions()
{
    frame1_ = new QGroupBox(QStringLiteral("使用できる特殊効果"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    dialog::place(frame1_, 120, 480, 5175, 975);
    // The button's position in options_ selects its row in OptionPlaces and later its effect
    // number, so the two must keep the same order and length.
    for (std::size_t i = 0; i < options_.size(); ++i) {
        const OptionPlace& place = OptionPlaces[i];
        // Having frame1_ as their common parent makes the radio buttons exclude one another.
        auto* option = new QRadioButton(QString::fromUtf16(place.caption), frame1_);
        option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        dialog::place(option, place.left, place.top, place.width, 255);
        options_[i] = option;
    }
}

void EffectDialog::buildButtons()
{
    command1_ = dialog::button(this, QStringLiteral("決定"), true);
    command1_->setObjectName(QStringLiteral("Command1"));
    dialog::place(command1_, 120, 1920, 2535, 375);
    command2_ = dialog::button(this, QStringLiteral("キャンセル"));
    command2_->setObjectName(QStringLiteral("Command2"));
    dialog::place(command2_, 2760, 1920, 2535, 375);
    connect(command1_, &QPushButton::clicked, this, &EffectDialog::onOk);
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);
}

QString EffectDialog::effect() const
{
    // Effects count from 1, so the third button (i = 2) gives "3". No button is checked when the
    // dialog is built, and until one is, the result is empty, which onOk tests for.
    for (std::size_t i = 0; i < options_.size(); ++i)
        if (options_[i]->isChecked())
            return QString::number(i + 1);
    return {};
}

bool EffectDialog::clearToBlack() const
{
    return check1_->isChecked();
}

void EffectDialog::onOk()
{
    // Without an effect the line would lack the digit that the game reads, so
    // 決定 waits for a choice, saying so, with the first effect in reach.
    if (effect().isEmpty()) {
        services_.showMessage(this, QStringLiteral("使用する特殊効果を選択してください。"),
                              QStringLiteral("特殊効果の選択"), false);
        options_[0]->setFocus();
        return;
    }
    // The picker opens only after the effect check, so nobody picks a file just to be sent back
    // for an effect.
    const QString path = services_.showOpenPicker(this, filters::picture(), workingDirectory());
    if (path.isEmpty())
        return;
    const std::optional<insertion::PictureSize> size = measurePicture(path);
    const std::optional<QString> name = fileNameFromPath(path);
    // Both results may be absent. They are tested together before either member is assigned, so
    // fileName_ and size_ always describe the same picture.
    if (!size || !name)
        return;
    fileName_ = *name;
    size_ = *size;
    accept();
}

} // namespace velmora
