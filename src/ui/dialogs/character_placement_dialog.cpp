#include "ui/dialogs/character_placement_dialog.h"

#include <QKeyEvent>
#include <algorithm>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "ui/dialogs/dialog_layout.h"
#include "ui/app/qt_text.h"

namespace velmora {
namespace {

constexpr int SurfaceWidth = 640;
constexpr int SurfaceHeight = 480;
constexpr QPoint StartCorner(8, 80);
constexpr int LabelOffsetTwips = 300;   // the read-out stands this far left of and above the corner

// The frame: a blue outline that lets mouse presses through to the surface,
// around the character picture when there is one.
class FrameShape : public QWidget {
public:
    explicit FrameShape(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setPicture(const QImage& picture)
    {
        // Black is left out, as the game copies the picture (gmode 2).
        picture_ = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < picture_.height(); ++y) {
            auto line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
            for (int x = 0; x < picture_.width(); ++x)
                if ((line[x] & 0xFFFFFF) == 0)
                    line[x] = 0;
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (!picture_.isNull())
            painter.drawImage(0, 0, picture_);
        painter.setPen(QColor(0, 0, 255));
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }

private:
    QImage picture_;
};

// The read-out takes the presses on it, so that they do not move the frame.
class Readout : public QLabel {
public:
    explicit Readout(QWidget* parent) : QLabel(parent) {}

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
};

} // namespace

CharacterPlacementDialog::CharacterPlacementDialog(QSize frameSize, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("キャラクターの位置設定"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(SurfaceWidth, SurfaceHeight);
    setAutoFillBackground(true);
    QPalette surface = palette();
    surface.setColor(QPalette::Window, QColor(0, 128, 0));
    setPalette(surface);

    command1_ = dialog::button(this, QStringLiteral("決定"));
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setFont(dialog::designFont(8.25));
    command1_->setAutoDefault(false);
    dialog::place(command1_, 120, 120, 615, 375);
    command1_->installEventFilter(this);
    connect(command1_, &QPushButton::clicked, this, &QDialog::accept);

    label1_ = new Readout(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setFont(dialog::designFont(12));
    label1_->setFocusPolicy(Qt::NoFocus);
    QPalette text = label1_->palette();
    text.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label1_->setPalette(text);
    label1_->move(dialog::twipsX(this, 120), dialog::twipsY(this, 840));

    shape1_ = new FrameShape(this);
    shape1_->setObjectName(QStringLiteral("Shape1"));
    shape1_->setGeometry(QRect(StartCorner, frameSize));
    shape1_->lower();

    label1_->setText(toQString(insertion::characterReadout({StartCorner.x(), StartCorner.y()})));
    label1_->adjustSize();
    command1_->setFocus();
}

insertion::CharacterCorner CharacterPlacementDialog::corner() const
{
    return {shape1_->x(), shape1_->y()};
}

QSize CharacterPlacementDialog::frameSize() const
{
    return shape1_->size();
}

void CharacterPlacementDialog::setBackdrop(const QImage& screen, const QImage& character)
{
    screen_ = screen;
    static_cast<FrameShape*>(shape1_)->setPicture(character);
    update();
}

void CharacterPlacementDialog::paintEvent(QPaintEvent* event)
{
    if (screen_.isNull()) {
        QDialog::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, screen_);
}

void CharacterPlacementDialog::moveCorner(QPoint corner)
{
    shape1_->move(corner);
    label1_->setText(toQString(insertion::characterReadout({corner.x(), corner.y()})));
    label1_->adjustSize();
    // Near the right and bottom edges the read-out stays whole inside the
    // window (near the top left it goes partly out, as designed).
    QPoint at = corner - QPoint(dialog::twipsX(this, LabelOffsetTwips), dialog::twipsY(this, LabelOffsetTwips));
    at.setX(std::min(at.x(), width() - label1_->width()));
    at.setY(std::min(at.y(), height() - label1_->height()));
    label1_->move(at);
}

void CharacterPlacementDialog::mousePressEvent(QMouseEvent* event)
{
    moveCorner(event->position().toPoint());
    event->accept();
}

bool CharacterPlacementDialog::moveByKey(QKeyEvent* event)
{
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    QPoint by;
    switch (event->key()) {
    case Qt::Key_Left: by = {-step, 0}; break;
    case Qt::Key_Right: by = {step, 0}; break;
    case Qt::Key_Up: by = {0, -step}; break;
    case Qt::Key_Down: by = {0, step}; break;
    default: return false;
    }
    // Keys reach only the points a mouse press could: those of the surface.
    const QPoint to = shape1_->pos() + by;
    moveCorner({std::clamp(to.x(), 0, SurfaceWidth - 1), std::clamp(to.y(), 0, SurfaceHeight - 1)});
    return true;
}

void CharacterPlacementDialog::keyPressEvent(QKeyEvent* event)
{
    // No cancel: Escape leaves the surface open (the only way on is 決定).
    if (event->key() == Qt::Key_Escape || moveByKey(event)) {
        event->accept();
        return;
    }
    // 決定 is no default button, but it is the only control with the focus:
    // Enter presses it as Space does, or a keyboard user would be stuck.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && command1_->hasFocus()) {
        event->accept();
        command1_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CharacterPlacementDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The button has the focus; its arrow keys move the frame instead of the focus.
    if (watched == command1_ && event->type() == QEvent::KeyPress)
        return moveByKey(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

void CharacterPlacementDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    dialog::centreOnScreen(this);
}

} // namespace velmora
