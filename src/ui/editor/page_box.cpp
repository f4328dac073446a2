/*
 * Limits what can be typed into a one-line number box while text set by the program may be longer.
 * The validator covers ordinary typing and pasting; wouldExceedLimit is asked by the key and input
 * method handlers before they pass an event to QLineEdit, which closes the case where the box is
 * already over the limit.
 */
#include "ui/editor/page_box.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QValidator>

#include "ui/app/ui_fonts.h"
#include "ui/editor/history_commands.h"

namespace velmora {

namespace {

// QLineEdit checks typed and pasted text against its validator but not text
// given to setText(), which is what lets the program show a longer number.
class TypingLimitValidator : public QValidator {
public:
    TypingLimitValidator(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}

    State validate(QString& input, int&) const override
    {
        // Only the length is judged, so letters pass as well as digits.
        return input.size() <= limit_ ? Acceptable : Invalid;
    }

private:
    int limit_;
};

} // namespace

PageBox::PageBox(const QString& objectName, const QString& accessibleName, QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(objectName);
    setAccessibleName(accessibleName);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new TypingLimitValidator(TypingLimit, this));
    setFont(designFont(9.75));
    setText(QStringLiteral("1"));
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    setTextMargins(0, 0, 0, 0);
}

bool PageBox::event(QEvent* event)
{
    if (HistoryCommands::leaveHistoryKeyToWindow(event))
        return true;
    return QLineEdit::event(event);
}

bool PageBox::wouldExceedLimit(const QString& inserted) const
{
    if (inserted.isEmpty())
        return false;
    // Selected text will be replaced, so it does not count. With "10000" in the box, typing "7"
    // over a full selection gives 5 - 5 + 1 = 1 and passes; without a selection it gives 6 and is
    // refused.
    return text().size() - selectedText().size() + inserted.size() > TypingLimit;
}

void PageBox::keyPressEvent(QKeyEvent* event)
{
    // Backspace, cursor keys and key combinations are not typing and go to QLineEdit, so a number
    // that is too long can still be shortened.
    const bool typing = !event->text().isEmpty() && event->text().at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typing && wouldExceedLimit(event->text())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void PageBox::inputMethodEvent(QInputMethodEvent* event)
{
    // The commit string is empty while text is still being composed, so composition itself is not
    // blocked.
    if (wouldExceedLimit(event->commitString())) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

} // namespace velmora
