#pragma once
// Form5: the borderless 640 × 480 placement surface of a character picture. A
// blue frame of the picture's size marks where the picture goes; a mouse press
// on the surface (not on 決定 or the read-out) moves the frame's top-left
// corner there, and so do the arrow keys, by one pixel or with Shift by ten.
// 決定 accepts. Escape does nothing; a close by the window system rejects.
// With a backdrop, the surface shows the game screen where the character will
// stand and the frame holds the character picture with its black left out
// (as the game copies it); without one, the designed green surface.
#include <QImage>
#include <QSize>

#include "core/grammar/insertion_picture.h"
#include <QDialog>

class QLabel;
class QPushButton;

namespace velmora {

class CharacterPlacementDialog : public QDialog {
    Q_OBJECT
public:
    // frameSize: the picture's size in pixels (CharacterPosX, CharacterPosY).
    explicit CharacterPlacementDialog(QSize frameSize, QWidget* parent = nullptr);

    // The frame's corner in pixels of the surface; 8, 80 until moved.
    insertion::CharacterCorner corner() const;
    QSize frameSize() const;
    // screen: 640 × 480 (none: the green surface); character: the picture
    // (none: the frame is empty).
    void setBackdrop(const QImage& screen, const QImage& character);
    // Whether the game screen is shown (it may come after the dialog opened).
    bool showsScreen() const { return !screen_.isNull(); }

    QPushButton* okButton() const { return command1_; }
    QLabel* readout() const { return label1_; }
    QWidget* frame() const { return shape1_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void moveCorner(QPoint corner);
    bool moveByKey(QKeyEvent* event);

    QPushButton* command1_ = nullptr;
    QLabel* label1_ = nullptr;
    QWidget* shape1_ = nullptr;
    QImage screen_;
};

} // namespace velmora
