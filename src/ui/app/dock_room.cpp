#include "ui/app/dock_room.h"
#include "ui/app/on_screen.h"

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <cstdlib>

namespace velmora {

DockRoom::DockRoom(QMainWindow& window) : QObject(&window), window_(window) {}

void DockRoom::watch(QDockWidget* dock)
{
    if (docks_.empty() && window_.centralWidget()) {
        central_ = window_.centralWidget();
        central_->installEventFilter(this);
    }
    docks_.push_back(dock);
    dock->installEventFilter(this);
    connect(dock, &QDockWidget::topLevelChanged, this, [this, dock](bool floating) {
        // Floated, it opens where it covers none of the window (its bottom
        // row with the page number and count least of all).
        if (floating)
            QTimer::singleShot(0, dock, [this, dock] {
                if (dock->isFloating())
                    placeBeside(*dock, window_);
            });
        settle();
    });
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
    // The size before the first dock came, whatever makes the window grow
    // for it (this, or the docks' own minimum sizes).
    if (event->type() == QEvent::ShowToParent && !docked_ && !window_.isMaximized() && !window_.isFullScreen())
        sizeBefore_ = window_.size();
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
        if (docked_) {
            // Unless the author has resized it since, the window goes back
            // to the size it had (the main window may have rounded ours).
            const QSize drift = window_.size() - grownTo_;
            const bool untouched = std::abs(drift.width()) <= 2 && std::abs(drift.height()) <= 2;
            if (untouched)
                window_.resize(sizeBefore_);
            else if (!grown_.isNull())
                window_.resize(window_.size() - grown_);
        }
        grown_ = QSize(0, 0);
        docked_ = false;
        return;
    }
    docked_ = true;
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
        window_.resize(window_.size() + need);
        grown_ += need;
    }
    grownTo_ = window_.size();
    keepOnScreen();
}

void DockRoom::keepOnScreen()
{
    keepWindowOnScreen(window_);
}

} // namespace velmora
