#pragma once
// Form10 "条件の設定": builds a condition term by term. Each term is Text1, an
// operator from Combo1 and Text2; しかも and または keep the term with its join
// and clear both boxes for the next one; 完了 adds the last term and accepts.
// Nothing is validated.
#include <vector>

#include "core/grammar/insertion_condition.h"
#include "ui/dialogs/fixed_dialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velmora {

class ConditionDialog : public FixedDialog {
    Q_OBJECT
public:
    explicit ConditionDialog(QWidget* parent = nullptr);

    // PendingCondition: the terms so far; complete after 完了.
    const std::vector<insertion::ConditionTerm>& terms() const { return pending_; }

    QLineEdit* leftBox() const { return text1_; }
    QComboBox* operatorList() const { return combo1_; }
    QLineEdit* rightBox() const { return text2_; }
    QPushButton* doneButton() const { return command1_; }
    QPushButton* cancelButton() const { return command2_; }
    QPushButton* andButton() const { return andButton_; }
    QPushButton* orButton() const { return orButton_; }

private:
    void buildRow();
    void buildButtons();
    void addTerm(insertion::ConditionJoin join);

    std::vector<insertion::ConditionTerm> pending_;
    QLineEdit* text1_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* andButton_ = nullptr;
    QPushButton* orButton_ = nullptr;
};

} // namespace velmora
