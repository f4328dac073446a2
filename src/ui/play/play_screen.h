#pragma once
// The game screen of a play-test: the picture of the game's visible window at
// 1× or 2× (nearest pixel, in logical pixels so HiDPI screens scale it), the
// start-up window's buttons while the game waits for them, and the keys the
// game reads.
#include <QImage>
#include <QList>
#include <QWidget>

class QPushButton;

namespace velmora {

class PlayScreen : public QWidget {
    Q_OBJECT

public:
    explicit PlayScreen(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    void setZoom(int zoom);
    int zoom() const { return zoom_; }
    // Shows one button per caption where the game's start-up window has
    // them; an empty list takes them away.
    void showButtons(const QStringList& captions);
    QSize sizeHint() const override;

signals:
    void buttonClicked(int index);
    void keyPressed(int virtualKey);
    void keyReleased(int virtualKey);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void placeButtons();

    QImage image_;
    int zoom_ = 1;
    QList<QPushButton*> buttons_;
};

} // namespace velmora
