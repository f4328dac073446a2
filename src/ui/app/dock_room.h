#pragma once
// Room for docked panels. The window's controls are placed by its outer size
// less the docks, so a panel docked beside them at the designed size would
// leave the editor no width at all. While any of the watched docks is shown
// docked, the window is made larger by the room the docks took (as far as
// the screen allows); when the last of them is hidden or floated, it gives
// that room back. Grown or not, a window that the docks made reach past the
// screen's edge is moved back onto it.
#include <QObject>
#include <QPointer>
#include <QSize>
#include <vector>

class QDockWidget;
class QMainWindow;

namespace velmora {

class DockRoom : public QObject {
    Q_OBJECT
public:
    // The window has one: every dock that takes room from the controls is
    // watched by the same one, so the window grows once for all of them.
    explicit DockRoom(QMainWindow& window);
    void watch(QDockWidget* dock);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool anyDocked() const;
    void settle();
    void keepOnScreen();

    QMainWindow& window_;
    std::vector<QDockWidget*> docks_;
    // The controls' widget, kept: the filter also sees the docks hidden while
    // the window is being destroyed, when the window can no longer be asked.
    QPointer<QWidget> central_;
    QSize freeClient_;   // the client area before the first dock took from it
    QSize grown_{0, 0};  // what this made the window larger by
    QSize sizeBefore_;   // the window's size before the first dock was shown
    QSize grownTo_;      // the window's size when the docks were last settled
    bool pending_ = false;
    bool docked_ = false;   // a watched dock was docked when last looked at
};

} // namespace velmora
