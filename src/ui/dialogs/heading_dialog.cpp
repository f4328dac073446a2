/*
 * Builds the heading form by hand at fixed positions, converting twips to pixels with the logical
 * DPI read at construction. The field starts with the heading passed in, and the caller reads the
 * edited text back through heading(). The OK button goes through acceptIfFilled, while cancel
 * rejects directly.
 */
#include "ui/dialogs/heading_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "ui/app/twips.h"
#include "ui/app/ui_fonts.h"

namespace velmora {

HeadingDialog::HeadingDialog(const QString& heading, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("見出しの設定"));
    const qreal dpi = logicalDpiY();
    // A twip is 1/1440 inch, so 120 twips come to 8 pixels at 96 DPI.
    auto px = [dpi](int twips) { return twipsToPixels(twips, dpi); };

    auto* prompt = new QLabel(QStringLiteral("このページの見出しを入力して下さい。"), this);
    prompt->setObjectName(QStringLiteral("Label1"));
    prompt->setFont(designFont(9));
    prompt->move(px(120), px(120));
    // Sized after the font is set, since the label's size follows from it.
    prompt->adjustSize();

    field_ = new QLineEdit(heading, this);
    field_->setObjectName(QStringLiteral("Text1"));
    field_->setAccessibleName(QStringLiteral("見出し"));
    field_->setFont(designFont(14.25));
    field_->setGeometry(px(120), px(360), px(3735), px(375));
    prompt->setBuddy(field_);

    auto* accept = new QPushButton(QStringLiteral("決定"), this);
    accept->setObjectName(QStringLiteral("Command1"));
    accept->setDefault(true);
    accept->setGeometry(px(120), px(840), px(1815), px(375));
    connect(accept, &QPushButton::clicked, this, &HeadingDialog::acceptIfFilled);

    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setGeometry(px(2040), px(840), px(1815), px(375));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(px(3930), px(1305));
    // The size must be fixed before this, because rect() supplies the half size to subtract.
    // Without a parent the primary screen is used; with no screen the dialog is not moved.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    field_->setFocus();
}

QString HeadingDialog::heading() const
{
    return field_->text();
}

void HeadingDialog::acceptIfFilled()
{
    // A click with an empty field leaves the dialog open without a message. Spaces count as text.
    if (!field_->text().isEmpty())
        accept();
}

} // namespace velmora
