/*
 * Moves top-level windows so that their whole frame lies in the screen's available area.
 * placeBeside tries three places around an owner window and falls back to keepWindowOnScreen when
 * none fits. Neither moves anything when the window has no screen.
 */
#include "ui/app/on_screen.h"

#include <QScreen>
#include <QWidget>

namespace velmora {

void keepWindowOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    QPoint shift(0, 0);
    if (frame.right() > free.right())
        shift.setX(free.right() - frame.right());
    if (frame.bottom() > free.bottom())
        shift.setY(free.bottom() - frame.bottom());
    // Tested with the shift so far, so left wins over right. With a free area of 0 to 1919 and a
    // 2000 wide frame at 50, the shift goes from -130 to -50 and the left edge lands on 0.
    if (frame.left() + shift.x() < free.left())
        shift.setX(free.left() - frame.left());
    if (frame.top() + shift.y() < free.top())
        shift.setY(free.top() - frame.top());
    if (!shift.isNull())
        window.move(window.pos() + shift);
}

void placeBeside(QWidget& panel, const QWidget& owner)
{
    const QScreen* screen = owner.screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QRect main = owner.frameGeometry();
    const QSize size = panel.frameGeometry().size();
    const QPoint inner = panel.pos() - panel.frameGeometry().topLeft();   // the frame's left and top
    const QRect candidates[] = {
        QRect(QPoint(main.left(), main.bottom() + 1), size),
        QRect(QPoint(main.right() + 1, main.top()), size),
        QRect(QPoint(main.left() - size.width(), main.top()), size),
    };
    for (const QRect& place : candidates) {
        QRect fitted = place;
        if (fitted.right() > free.right())
            fitted.moveRight(free.right());
        // Sliding left keeps the place below the owner clear of it, but pushes the place on its
        // right over it, which this test rejects.
        if (free.contains(fitted) && !fitted.intersects(main)) {
            panel.move(fitted.topLeft() + inner);
            return;
        }
    }
    keepWindowOnScreen(panel);
}

} // namespace velmora
