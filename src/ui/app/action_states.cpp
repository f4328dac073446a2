/*
 * Keeps one row per registered action or widget, and update() asks every living row's condition
 * again and applies the answer.
 */
#include "ui/app/action_states.h"

#include <QAction>
#include <QWidget>

namespace velmora {

void ActionStates::add(QAction* action, Condition enabled)
{
    // The condition is called before it is moved into the row; afterwards the parameter may be
    // empty.
    action->setEnabled(enabled());
    rows_.push_back({action, std::move(enabled)});
}

void ActionStates::add(QWidget* widget, Condition enabled)
{
    widget->setEnabled(enabled());
    rows_.push_back({widget, std::move(enabled)});
}

void ActionStates::update()
{
    for (const Row& row : rows_) {
        // Checked first, so a destroyed item's condition is not called.
        if (!row.item)
            continue;
        const bool on = row.enabled();
        if (auto* action = qobject_cast<QAction*>(row.item.data()))
            action->setEnabled(on);
        else if (auto* widget = qobject_cast<QWidget*>(row.item.data()))
            widget->setEnabled(on);
    }
}

} // namespace velmora
