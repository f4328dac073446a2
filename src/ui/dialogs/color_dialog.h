#pragma once
// Form2 "色選択": a colour from three bars (red, green, blue, 0 to 255). The bars
// are the colour: a preset chosen in Combo1 only moves them, and the swatch
// and the value labels follow them. 決定 always accepts.
#include <array>

#include "ui/dialogs/fixed_dialog.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

namespace velmora {

class ColorDialog : public FixedDialog {
    Q_OBJECT
public:
    explicit ColorDialog(QWidget* parent = nullptr);

    int red() const;
    int green() const;
    int blue() const;

    QComboBox* presetList() const { return combo1_; }
    QScrollBar* bar(int index) const { return bars_[static_cast<std::size_t>(index)]; }
    QLabel* valueLabel(int index) const { return values_[static_cast<std::size_t>(index)]; }
    QFrame* swatch() const { return shape1_; }
    QPushButton* okButton() const { return command1_; }
    QPushButton* cancelButton() const { return command2_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPresetRow();
    void buildBar(int index, const QString& name, const QColor& colour, int top);
    void buildButtons();
    void choosePreset(int index);
    void barChanged(int index, int value);

    QComboBox* combo1_ = nullptr;
    QFrame* shape1_ = nullptr;
    std::array<QScrollBar*, 3> bars_{};
    std::array<QLabel*, 3> values_{};
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};

} // namespace velmora
