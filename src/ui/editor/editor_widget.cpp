#include "ui/editor/editor_widget.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include "ui/app/ui_fonts.h"
#include "ui/editor/history_commands.h"

namespace velmora {

EditorWidget::EditorWidget(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("Text1"));
    setAccessibleName(QStringLiteral("本文"));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    setFont(designFont(12));
    setUndoRedoEnabled(false);
}

void EditorWidget::setHistoryActions(QAction* undo, QAction* redo)
{
    undo_ = undo;
    redo_ = redo;
}

bool EditorWidget::event(QEvent* event)
{
    // The text control claims Ctrl+Z and Ctrl+Shift+Z for itself before the
    // window's shortcuts see them; left unclaimed they reach the history.
    if (event->type() == QEvent::ShortcutOverride && HistoryCommands::isHistoryKey(static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void EditorWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    for (QAction* action : menu->actions())
        if (action->objectName() == QStringLiteral("edit-undo") || action->objectName() == QStringLiteral("edit-redo"))
            menu->removeAction(action);
    if (undo_ && redo_) {
        QAction* first = menu->actions().value(0);
        menu->insertActions(first, {undo_.data(), redo_.data()});
        menu->insertSeparator(first);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void EditorWidget::keyPressEvent(QKeyEvent* event)
{
    if (HistoryCommands::isHistoryKey(event)) {
        event->ignore();   // no shortcut took it; the widget has no undo to offer
        return;
    }
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
        insertPlainText(QStringLiteral("\t"));
        return;
    }
    // Shift+Enter would put a line separator inside one line of the editor;
    // every break of the editor must be a line of the page.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::ShiftModifier) {
        textCursor().insertBlock();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace velmora
