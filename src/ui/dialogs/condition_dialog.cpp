/*
 * Collects the terms of a condition in pending_, one for each press of a join button or 完了. Those
 * three buttons all go through addTerm, which copies the two boxes and the operator's index into a
 * term and then, unless the condition is done, prepares the row for the next. Cancelling does not
 * empty pending_, so a caller has to look at the dialog's result before using terms().
 */
#include "ui/dialogs/condition_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/dialogs/dialog_layout.h"
#include "ui/app/qt_text.h"

namespace velmora {

ConditionDialog::ConditionDialog(QWidget* parent) : FixedDialog(QStringLiteral("条件の設定"), 6720, 1785, parent)
{
    setObjectName(QStringLiteral("Form10"));
    buildRow();
    buildButtons();
    text1_->setFocus();
}

void ConditionDialog::buildRow()
{
    const QString before = QStringLiteral("もしも、");
    const QString after = QStringLiteral("だったら実行する。");
    dialog::placeLabel(dialog::label(this, before), 120, 120);
    text1_ = dialog::inputBox(this, before);
    text1_->setObjectName(QStringLiteral("Text1"));
    dialog::place(text1_, 120, 420, 2295, 390);

    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setAccessibleName(QStringLiteral("比較の記号"));
    combo1_->setFont(dialog::designFont(14.25));
    for (const auto& op : insertion::ConditionOperators)
        combo1_->addItem(toQString(op.shown));
    // No operator is selected at first. A term added in that state stores the index -1, so readers
    // of terms() must expect it.
    combo1_->setCurrentIndex(-1);
    dialog::place(combo1_, 2520, 420, 1455, 390);

    text2_ = dialog::inputBox(this, after);
    text2_->setObjectName(QStringLiteral("Text2"));
    dialog::place(text2_, 4080, 420, 2520, 390);

    QLabel* afterLabel = dialog::label(this, after);
    // The label needs its final width before the move, and Text2 must already be placed. right()
    // is the last pixel inside, hence the + 1: at 96 dots per inch Text2 starts at 272 and is 168
    // wide, right() is 439, and a label 100 wide moves to 440 - 100 = 340.
    afterLabel->adjustSize();
    // Right-aligned under the row, ending where Text2 ends.
    afterLabel->move(text2_->geometry().right() + 1 - afterLabel->width(), dialog::twipsY(this, 900));
}

void ConditionDialog::buildButtons()
{
    command1_ = dialog::button(this, QStringLiteral("完了"), true);
    command1_->setObjectName(QStringLiteral("Command1"));
    command2_ = dialog::button(this, QStringLiteral("キャンセル"));
    command2_->setObjectName(QStringLiteral("Command2"));
    andButton_ = dialog::button(this, QStringLiteral("しかも"));
    andButton_->setObjectName(QStringLiteral("Command3"));
    orButton_ = dialog::button(this, QStringLiteral("または"));
    orButton_->setObjectName(QStringLiteral("Command4"));
    int left = 120;
    for (QPushButton* button : {command1_, command2_, andButton_, orButton_}) {
        dialog::place(button, left, 1290, 1530, 375);
        left += 1620;
    }
    connect(command1_, &QPushButton::clicked, this, [this] {
        // The last term must be stored before accept(), so that whoever reacts to the acceptance
        // finds it in terms().
        addTerm(insertion::ConditionJoin::Done);
        accept();
    });
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);
    connect(andButton_, &QPushButton::clicked, this, [this] { addTerm(insertion::ConditionJoin::And); });
    connect(orButton_, &QPushButton::clicked, this, [this] { addTerm(insertion::ConditionJoin::Or); });
}

void ConditionDialog::addTerm(insertion::ConditionJoin join)
{
    // The join is stored with the term before it. Entering "a" and "1" with the first operator,
    // しかも, then "b" and "2", 完了 gives {a, 0, 1, And} and {b, 0, 2, Done}.
    pending_.push_back({toU16(text1_->text()), combo1_->currentIndex(), toU16(text2_->text()), join});
    if (join == insertion::ConditionJoin::Done)
        return;
    // The operator stays selected for the next term; the boxes start empty.
    text1_->clear();
    text2_->clear();
    text1_->setFocus();
}

} // namespace velmora
