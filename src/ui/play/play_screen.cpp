/*
 * Paints the game picture at a whole-number scale, lays real push buttons over it and turns Qt key
 * events into virtual-key codes sent out as signals. Image size times zoom gives the widget size,
 * so a change of either one resizes the widget. Button places are kept in unscaled game pixels and
 * multiplied by the zoom, which is why a new zoom also places the buttons again.
 */
#include "ui/play/play_screen.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include "ui/play/play_keys.h"

namespace velmora {
namespace {

// The start-up window of the runtime prelude: Objsize 100,32, the buttons at
// Pos 8,10 and Pos 108,10. The engine keeps no places for buttons, and our
// scripts have no other buttons, so the screen puts them there.
constexpr int ButtonLeft = 8;
constexpr int ButtonTop = 10;
constexpr int ButtonWidth = 100;
constexpr int ButtonHeight = 32;

} // namespace

PlayScreen::PlayScreen(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("ゲーム画面"));
    // Qt does not clear the background of an opaque widget, so paintEvent has to cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlayScreen::setImage(const QImage& image)
{
    // Compared before the assignment, while image_ still holds the old picture; frames of
    // unchanged size then cost only a repaint, not a new layout.
    bool resized = image.size() != image_.size();
    image_ = image;
    if (resized) {
        updateGeometry();
        resize(sizeHint());
    }
    update();
}

void PlayScreen::setZoom(int zoom)
{
    zoom_ = std::clamp(zoom, 1, 2);
    updateGeometry();
    resize(sizeHint());
    placeButtons();
    update();
}

QSize PlayScreen::sizeHint() const
{
    QSize size = image_.isNull() ? QSize(640, 480) : image_.size();
    return size * zoom_;
}

void PlayScreen::showButtons(const QStringList& captions)
{
    qDeleteAll(buttons_);
    buttons_.clear();
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions[i], this);
        button->setAccessibleName(captions[i]);
        // The signal carries the caption's position in the list, so the order of captions is what
        // gives a click its meaning.
        connect(button, &QPushButton::clicked, this, [this, i] { emit buttonClicked(i); });
        buttons_ << button;
        button->show();
    }
    placeButtons();
    // With buttons up, the first takes the keyboard; once they are gone the screen takes it back,
    // or the game's keys would not arrive here.
    if (!buttons_.isEmpty())
        buttons_.first()->setFocus();
    else if (isVisible())
        setFocus();
}

void PlayScreen::placeButtons()
{
    // At zoom 2 the second button (i = 1) starts at x = (8 + 100) * 2 = 216, y = 20, and measures
    // 200 by 64.
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setGeometry((ButtonLeft + i * ButtonWidth) * zoom_, ButtonTop * zoom_, ButtonWidth * zoom_,
                                 ButtonHeight * zoom_);
}

void PlayScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!image_.isNull())
        painter.drawImage(QRect(QPoint(0, 0), image_.size() * zoom_), image_);
}

void PlayScreen::keyPressEvent(QKeyEvent* event)
{
    int code = virtualKeyOf(event->key());
    if (code == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A held key gives one press and one release; the repeats are still accepted, so they do not
    // travel on to the parent widget.
    if (!event->isAutoRepeat())
        emit keyPressed(code);
    event->accept();
}

void PlayScreen::keyReleaseEvent(QKeyEvent* event)
{
    int code = virtualKeyOf(event->key());
    if (code == 0) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        emit keyReleased(code);
    event->accept();
}

} // namespace velmora
