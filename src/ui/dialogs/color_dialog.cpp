/*
 * Lets the user mix a colour with three scroll bars, which hold the only copy of it: red(),
 * green() and blue() read straight from them. A change of a bar's value, whether by mouse, key or
 * preset, ends in barChanged, which updates that bar's number and recolours the swatch from all
 * three bars. The preset row is built before the bars, so the swatch exists by the time a bar can
 * report a change.
 */
#include "ui/dialogs/color_dialog.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "core/grammar/color_preset.h"
#include "core/grammar/insertion_color.h"
#include "ui/dialogs/dialog_layout.h"

namespace velmora {
namespace {

QLabel* colouredLabel(QWidget* parent, const QString& text, const QColor& colour, bool bold)
{
    QLabel* label = dialog::label(parent, text, 12);
    label->setFont(dialog::designFont(12, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// Expects components from 0 to 255, which the range of the bars guarantees. The border is part of
// the style sheet, so it has to be written again with each new colour.
void fillSwatch(QFrame* swatch, int red, int green, int blue)
{
    swatch->setStyleSheet(QStringLiteral("QFrame { background-color: rgb(%1, %2, %3); border: 1px solid black; }")
                              .arg(red)
                              .arg(green)
                              .arg(blue));
}

} // namespace

ColorDialog::ColorDialog(QWidget* parent) : FixedDialog(QStringLiteral("色選択"), 4680, 2145, parent)
{
    setObjectName(QStringLiteral("Form2"));
    buildPresetRow();
    buildBar(0, QStringLiteral("赤"), QColor(255, 0, 0), 600);
    buildBar(1, QStringLiteral("緑"), QColor(0, 128, 0), 960);
    buildBar(2, QStringLiteral("青"), QColor(0, 0, 192), 1320);
    buildButtons();
    combo1_->setFocus();
}

int ColorDialog::red() const { return bars_[0]->value(); }
int ColorDialog::green() const { return bars_[1]->value(); }
int ColorDialog::blue() const { return bars_[2]->value(); }

void ColorDialog::buildPresetRow()
{
    const QString caption = QStringLiteral("色選択");
    dialog::placeLabel(dialog::label(this, caption, 12), 240, 120);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setAccessibleName(caption);
    for (char16_t name : insertion::ColorDialogPresetOrder)
        combo1_->addItem(QString(QChar(name)));
    // Adding the first item to an empty combo box makes it current, so the selection is cleared
    // again to open with no preset chosen. This and the filling come before the connect below;
    // otherwise choosePreset would run while bars_ still holds null pointers.
    combo1_->setCurrentIndex(-1);
    dialog::place(combo1_, 1200, 120, 2055, 300);
    connect(combo1_, &QComboBox::currentIndexChanged, this, &ColorDialog::choosePreset);

    shape1_ = new QFrame(this);
    shape1_->setObjectName(QStringLiteral("Shape1"));
    dialog::place(shape1_, 3360, 120, 1215, 375);
    // Black matches the bars, which all start at 0 and send no signal for that starting value.
    fillSwatch(shape1_, 0, 0, 0);
}

void ColorDialog::buildBar(int index, const QString& name, const QColor& colour, int top)
{
    // The index ties a bar to its value label and its colour component: 0 is red, 1 green, 2 blue.
    // red(), green(), blue() and choosePreset rely on this order.
    auto at = static_cast<std::size_t>(index);
    dialog::placeLabel(colouredLabel(this, name, colour, true), 240, top);
    values_[at] = colouredLabel(this, QStringLiteral("0"), colour, false);
    values_[at]->setObjectName(QStringLiteral("Label4_%1").arg(index));
    dialog::placeLabel(values_[at], 720, top);

    QScrollBar* bar = new QScrollBar(Qt::Horizontal, this);
    bar->setObjectName(QStringLiteral("HScroll1_%1").arg(index));
    bar->setAccessibleName(name);
    // A scroll bar takes no keyboard focus by default; without this the keys handled in
    // eventFilter would never reach it.
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setRange(0, 255);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    dialog::place(bar, 1200, top, 3375, 255);
    bar->installEventFilter(this);
    // The signal carries only the value, so the lambda captures the index to tell barChanged which
    // label to update.
    connect(bar, &QScrollBar::valueChanged, this, [this, index](int value) { barChanged(index, value); });
    bars_[at] = bar;
}

void ColorDialog::buildButtons()
{
    command1_ = dialog::button(this, QStringLiteral("決定"), true);
    command1_->setObjectName(QStringLiteral("Command1"));
    dialog::place(command1_, 120, 1680, 2175, 375);
    command2_ = dialog::button(this, QStringLiteral("キャンセル"));
    command2_->setObjectName(QStringLiteral("Command2"));
    dialog::place(command2_, 2400, 1680, 2175, 375);
    connect(command1_, &QPushButton::clicked, this, &QDialog::accept);
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);
}

bool ColorDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Qt's horizontal scroll bar swaps Left and Right for its inverted
    // controls; the bars step as the arrows point: Left and Up down by one,
    // Right and Down up by one, Page Up and Page Down by ten.
    auto* bar = qobject_cast<QScrollBar*>(watched);
    // Anything but a key press on a scroll bar goes on to the base class.
    if (!bar || event->type() != QEvent::KeyPress)
        return FixedDialog::eventFilter(watched, event);
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: action = QAbstractSlider::SliderSingleStepSub; break;
    case Qt::Key_Right:
    case Qt::Key_Down: action = QAbstractSlider::SliderSingleStepAdd; break;
    case Qt::Key_PageUp: action = QAbstractSlider::SliderPageStepSub; break;
    case Qt::Key_PageDown: action = QAbstractSlider::SliderPageStepAdd; break;
    // Other keys, such as Tab, Home and End, are left to the normal handling.
    default: return false;
    }
    // triggerAction keeps the value within the range, so Page Down at 250 stops at 255. Returning
    // true then keeps the bar from handling the same key a second time.
    bar->triggerAction(action);
    return true;
}

void ColorDialog::choosePreset(int index)
{
    // Index -1 means that no preset is selected; the bars keep their values.
    if (index < 0)
        return;
    const ColorPresetEntry* preset = findColorPreset(insertion::ColorDialogPresetOrder[static_cast<std::size_t>(index)]);
    // Each setValue that changes a bar runs barChanged at once, so the swatch is recoloured up to
    // three times and is right after the last. A bar already at the preset's value sends nothing.
    bars_[0]->setValue(preset->red);
    bars_[1]->setValue(preset->green);
    bars_[2]->setValue(preset->blue);
}

void ColorDialog::barChanged(int index, int value)
{
    QLabel* label = values_[static_cast<std::size_t>(index)];
    label->setText(QString::number(value));
    // The label was sized to "0"; without a new size, a longer number such as "255" would be cut
    // off.
    label->adjustSize();
    fillSwatch(shape1_, red(), green(), blue());
}

} // namespace velmora
