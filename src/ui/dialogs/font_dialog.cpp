#include "ui/dialogs/font_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/insertion_font.h"
#include "ui/dialogs/dialog_layout.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"

namespace velmora {

FontDialog::FontDialog(UiServices& services, const QStringList& families, QWidget* parent)
    : FixedDialog(QStringLiteral("フォントの設定"), 3255, 1665, parent), services_(services)
{
    setObjectName(QStringLiteral("Form4"));
    buildControls(families);
    buildButtons();
    // Combo1, Check1, Check2, Command1, Command2, Text1.
    setTabOrder(combo1_, check1_);
    setTabOrder(check1_, check2_);
    setTabOrder(check2_, command1_);
    setTabOrder(command1_, command2_);
    setTabOrder(command2_, text1_);
    combo1_->setFocus();
}

void FontDialog::buildControls(const QStringList& families)
{
    const QString fontLabel = QStringLiteral("フォント名");
    const QString sizeLabel = QStringLiteral("サイズ");
    const QString styleLabel = QStringLiteral("スタイル");
    dialog::placeLabel(dialog::label(this, fontLabel, 12), 120, 120);
    dialog::placeLabel(dialog::label(this, sizeLabel, 12), 120, 480);
    dialog::placeLabel(dialog::label(this, styleLabel, 12), 120, 840);

    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setAccessibleName(fontLabel);
    combo1_->addItems(families);
    combo1_->setCurrentIndex(-1);
    dialog::place(combo1_, 1200, 120, 1815, 300);

    text1_ = new QLineEdit(QStringLiteral("16"), this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setAccessibleName(sizeLabel);
    dialog::place(text1_, 1200, 480, 1815, 270);

    check1_ = new QCheckBox(QStringLiteral("太字"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setFont(dialog::designFont(9, true));
    dialog::place(check1_, 1200, 840, 1335, 255);
    check2_ = new QCheckBox(QStringLiteral("斜体"), this);
    check2_->setObjectName(QStringLiteral("Check2"));
    check2_->setFont(dialog::designFont(11.25, false, true));
    dialog::place(check2_, 2160, 840, 1815, 255);
}

void FontDialog::buildButtons()
{
    command1_ = dialog::button(this, QStringLiteral("決定"), true);
    command1_->setObjectName(QStringLiteral("Command1"));
    dialog::place(command1_, 120, 1200, 1455, 375);
    command2_ = dialog::button(this, QStringLiteral("キャンセル"));
    command2_->setObjectName(QStringLiteral("Command2"));
    dialog::place(command2_, 1680, 1200, 1455, 375);
    connect(command1_, &QPushButton::clicked, this, &FontDialog::onOk);
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);
}

QString FontDialog::fontName() const
{
    return combo1_->currentIndex() < 0 ? QString() : combo1_->currentText();
}

QString FontDialog::sizeText() const { return text1_->text(); }
bool FontDialog::bold() const { return check1_->isChecked(); }
bool FontDialog::italic() const { return check2_->isChecked(); }

void FontDialog::onOk()
{
    switch (insertion::checkFontChoice(toU16(fontName()), toU16(sizeText()))) {
    case insertion::FontChoiceCheck::Empty:
        return;
    case insertion::FontChoiceCheck::SizeTooLarge:
        services_.showMessage(this, QStringLiteral("フォントのサイズは99までです。"), QStringLiteral("フォントの設定"), false);
        return;
    case insertion::FontChoiceCheck::Accepted:
        accept();
        return;
    }
}

} // namespace velmora
