#include "ui/app/dock_room.h"

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <cstdlib>

namespace velmora {

DockRoom::DockRoom(QMainWindow& window) : QObject(&window), window_(window) {}

DockRoom& DockRoom::of(QMainWindow& window)
{
    if (auto* room = window.findChild<DockRoom*>(QString(), Qt::FindDirectChildrenOnly))
        return *room;
    return *new DockRoom(window);
}

void DockRoom::watch(QDockWidget* dock)
{
    if (docks_.empty() && window_.centralWidget()) {
        central_ = window_.centralWidget();
        central_->installEventFilter(this);
    }
    docks_.push_back(dock);
    dock->installEventFilter(this);
    connect(dock, &QDockWidget::topLevelChanged, this, [this] { settle(); });
}

bool DockRoom::anyDocked() const
{
    for (const QDockWidget* dock : docks_)
        if (!dock->isHidden() && !dock->isFloating())
            return true;
    return false;
}

bool DockRoom::eventFilter(QObject* watched, QEvent* event)
{
    if (central_ && watched == central_) {
        // Without a docked panel the client area is the controls' own room.
        if (event->type() == QEvent::Resize && !anyDocked())
            freeClient_ = static_cast<QWidget*>(watched)->size();
        return QObject::eventFilter(watched, event);
    }
    if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) && !pending_) {
        // The main window lays the docks out later; look once it has.
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            settle();
        });
    }
    return QObject::eventFilter(watched, event);
}

void DockRoom::settle()
{
    if (window_.isMaximized() || window_.isFullScreen() || !window_.centralWidget())
        return;
    if (!anyDocked()) {
        if (!grown_.isNull()) {
            // Unless the author has resized it since, the window goes back
            // to the size it had (the main window may have rounded ours).
            const QSize drift = window_.size() - grownTo_;
            const bool untouched = std::abs(drift.width()) <= 2 && std::abs(drift.height()) <= 2;
            window_.resize(untouched ? sizeBefore_ : window_.size() - grown_);
        }
        grown_ = QSize(0, 0);
        return;
    }
    const QSize client = window_.centralWidget()->size();
    // What the window already grew by and a dock took for itself is not
    // asked for again.
    QSize need = (freeClient_ - client - grown_).expandedTo(QSize(0, 0));
    if (const QScreen* screen = window_.screen()) {
        // Never beyond the screen's free area.
        const QSize spare = screen->availableGeometry().size() - window_.frameGeometry().size();
        need = need.boundedTo(spare.expandedTo(QSize(0, 0)));
    }
    if (!need.isNull()) {
        if (grown_.isNull())
            sizeBefore_ = window_.size();
        window_.resize(window_.size() + need);
        grown_ += need;
        grownTo_ = window_.size();
    }
    keepOnScreen();
}

void DockRoom::keepOnScreen()
{
    // Grown (by this or by the docks' own needs) past the screen's edge, the
    // window moves back onto the screen, its top left corner first.
    const QScreen* screen = window_.screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QRect frame = window_.frameGeometry();
    QPoint shift(0, 0);
    if (frame.right() > free.right())
        shift.setX(free.right() - frame.right());
    if (frame.bottom() > free.bottom())
        shift.setY(free.bottom() - frame.bottom());
    if (frame.left() + shift.x() < free.left())
        shift.setX(free.left() - frame.left());
    if (frame.top() + shift.y() < free.top())
        shift.setY(free.top() - frame.top());
    if (!shift.isNull())
        window_.move(window_.pos() + shift);
}

} // namespace velmora
