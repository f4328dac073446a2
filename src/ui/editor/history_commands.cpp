/*
 * Offers undo and redo as window-wide actions and tells the editor which keys belong to them. Both
 * commands change the document through the runner passed in, then announce any page renumbering so
 * that holders of page numbers can follow. The actions and the key test draw on the same two key
 * lists, so a key added there reaches both.
 */
#include "ui/editor/history_commands.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

#include "core/document/scenario.h"
#include "ui/app/action_states.h"

namespace velmora {

namespace {

const QList<QKeySequence>& undoKeys()
{
    static const QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_Z)};
    return keys;
}

const QList<QKeySequence>& redoKeys()
{
    static const QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                          QKeySequence(Qt::CTRL | Qt::Key_Y)};
    return keys;
}

} // namespace

HistoryCommands::HistoryCommands(QWidget* window, Document& document, Runner runner, ActionStates& states)
    : QObject(window), document_(document), runner_(std::move(runner))
{
    undo_ = new QAction(QStringLiteral(u"元に戻す(&Z)"), this);
    undo_->setObjectName(QStringLiteral("editUndo"));
    undo_->setShortcuts(undoKeys());
    redo_ = new QAction(QStringLiteral(u"やり直し(&Y)"), this);
    redo_->setObjectName(QStringLiteral("editRedo"));
    redo_->setShortcuts(redoKeys());
    // Adding the actions to the window makes their shortcuts work without a menu, wherever the
    // focus is in that window.
    for (QAction* action : {undo_, redo_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
    }
    connect(undo_, &QAction::triggered, this, &HistoryCommands::undo);
    connect(redo_, &QAction::triggered, this, &HistoryCommands::redo);
    states.add(undo_, [this] { return document_.canUndo(); });
    states.add(redo_, [this] { return document_.canRedo(); });
}

void HistoryCommands::undo()
{
    // The numbers are copied before the runner is called, because afterwards nextUndo() refers to
    // a different step. They are reversed since undoing takes the pages back the other way.
    const EditStep* step = document_.history().nextUndo();
    const std::vector<int> numbers = step ? reversePageNumbers(step->pageNumbers) : std::vector<int>();
    runner_([this] { document_.undo(); });
    if (!numbers.empty())
        emit pagesRenumbered(numbers);
}

void HistoryCommands::redo()
{
    const EditStep* step = document_.history().nextRedo();
    // Redo repeats the step in its first direction, so its numbers are used as stored.
    const std::vector<int> numbers = step ? step->pageNumbers : std::vector<int>();
    runner_([this] { document_.redo(); });
    if (!numbers.empty())
        emit pagesRenumbered(numbers);
}

bool HistoryCommands::isHistoryKey(const QKeyEvent* event)
{
    // Compares key and modifiers together: Ctrl+Shift+Z matches a redo key, never the undo key
    // Ctrl+Z.
    const QKeySequence pressed(event->keyCombination());
    for (const auto* keys : {&undoKeys(), &redoKeys()})
        for (const QKeySequence& key : *keys)
            if (pressed == key)
                return true;
    return false;
}

bool HistoryCommands::leaveHistoryKeyToWindow(QEvent* event)
{
    // The type is tested first, since the cast holds only for key events.
    if (event->type() != QEvent::ShortcutOverride || !isHistoryKey(static_cast<QKeyEvent*>(event)))
        return false;
    // An ignored override lets Qt go on to the shortcut; returning true tells the caller to skip
    // its own handling, which could accept the event.
    event->ignore();
    return true;
}

} // namespace velmora
