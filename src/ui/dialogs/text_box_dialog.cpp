/*
 * Supplies the building helpers and the accept logic for the small input forms. A derived
 * constructor adds labels, boxes and buttons; the first box added becomes the one that text()
 * reads. A click on the OK button then runs onOk, which asks the virtual acceptInput before
 * closing.
 */
#include "ui/dialogs/text_box_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/dialogs/dialog_layout.h"

namespace velmora {

TextBoxDialog::TextBoxDialog(const QString& caption, int widthTwips, int heightTwips, QWidget* parent)
    : FixedDialog(caption, widthTwips, heightTwips, parent)
{
}

QString TextBoxDialog::text() const
{
    // Gives an empty string while no box has been added, so the default acceptInput refuses then.
    return text1_ ? text1_->text() : QString();
}

void TextBoxDialog::addLabel(const QString& text, int left, int top)
{
    dialog::placeLabel(dialog::label(this, text), left, top);
}

QLineEdit* TextBoxDialog::addTextBox(const QString& accessibleName, Box place)
{
    QLineEdit* box = dialog::inputBox(this, accessibleName);
    dialog::place(box, place.left, place.top, place.width, place.height);
    // Only the first box becomes Text1 and takes the focus. Later boxes are left to the caller,
    // through the returned pointer.
    if (!text1_) {
        text1_ = box;
        text1_->setObjectName(QStringLiteral("Text1"));
        text1_->setFocus();
    }
    return box;
}

void TextBoxDialog::addButtons(Box ok, Box cancel)
{
    command1_ = dialog::button(this, QStringLiteral("決定"), true);
    command1_->setObjectName(QStringLiteral("Command1"));
    dialog::place(command1_, ok.left, ok.top, ok.width, ok.height);
    command2_ = dialog::button(this, QStringLiteral("キャンセル"));
    command2_->setObjectName(QStringLiteral("Command2"));
    dialog::place(command2_, cancel.left, cancel.top, cancel.width, cancel.height);
    connect(command1_, &QPushButton::clicked, this, &TextBoxDialog::onOk);
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);
}

bool TextBoxDialog::acceptInput()
{
    return !text().isEmpty();
}

void TextBoxDialog::onOk()
{
    // A refusal does nothing visible: the dialog stays open with its text.
    if (acceptInput())
        accept();
}

} // namespace velmora
