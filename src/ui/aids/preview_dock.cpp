/*
 * Shows the game screen for the caret's line and starts a play test when that picture is clicked.
 * A change goes through a restartable pause timer to the worker, whose result comes back by a
 * queued signal and is stored whole in shown_. The picture, the zoom and the click all work from
 * that stored result, so changing the zoom redraws without asking the worker again.
 */
#include "ui/aids/preview_dock.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/document/scenario.h"
#include "ui/app/main_window.h"
#include "ui/app/qt_text.h"
#include "ui/play/play_commands.h"

namespace velmora {

PreviewDock::PreviewDock(Document& document, QWidget* parent)
    : QDockWidget(QStringLiteral("プレビュー"), parent), document_(document), worker_(std::make_unique<PreviewWorker>())
{
    setObjectName(QStringLiteral("previewDock"));
    setAccessibleName(QStringLiteral("プレビュー"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);

    auto* zoomRow = new QHBoxLayout;
    auto* zoomLabel = new QLabel(QStringLiteral("倍率(&Z):"), body);
    zoom_ = new QComboBox(body);
    zoom_->setObjectName(QStringLiteral("previewZoom"));
    zoom_->setAccessibleName(QStringLiteral("プレビューの倍率"));
    // The item data is the divisor of the screen's size, not the zoom factor, so half size carries
    // 2.
    zoom_->addItem(QStringLiteral("1/2 倍"), 2);
    zoom_->addItem(QStringLiteral("1 倍"), 1);
    zoomLabel->setBuddy(zoom_);
    zoomRow->addWidget(zoomLabel);
    zoomRow->addWidget(zoom_);
    zoomRow->addStretch();
    layout->addLayout(zoomRow);

    screen_ = new QLabel(body);
    screen_->setObjectName(QStringLiteral("previewScreen"));
    screen_->setAccessibleName(QStringLiteral("プレビューの画面"));
    screen_->setToolTip(QStringLiteral("クリックするとこの行からテストプレイします"));
    screen_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    screen_->setCursor(Qt::PointingHandCursor);
    screen_->installEventFilter(this);
    auto* scroll = new QScrollArea(body);
    scroll->setObjectName(QStringLiteral("previewScroll"));
    scroll->setAccessibleName(QStringLiteral("プレビューの画面の枠"));
    scroll->setWidget(screen_);
    // The scroll area leaves the label's size alone, so showPicture must resize the label itself
    // each time.
    scroll->setWidgetResizable(false);
    layout->addWidget(scroll, 1);

    auto label = [body, layout](const char* name, const QString& accessible) {
        auto* l = new QLabel(body);
        l->setObjectName(QString::fromLatin1(name));
        l->setAccessibleName(accessible);
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(l);
        return l;
    };
    route_ = label("previewRoute", QStringLiteral("ページまでのキー"));
    values_ = label("previewValues", QStringLiteral("0 でない変数"));
    notices_ = label("previewNotices", QStringLiteral("プレビューの注意"));
    notices_->setStyleSheet(QStringLiteral("color: #a00000;"));
    setWidget(body);

    timer_ = new QTimer(this);
    // Starting a running timer again restarts its pause, so a burst of keystrokes ends in one
    // request.
    timer_->setSingleShot(true);
    timer_->setInterval(PauseMs);
    connect(timer_, &QTimer::timeout, this, &PreviewDock::refresh);
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this](int) { setZoomDivisor(zoom_->currentData().toInt()); });
    // Queued, so that showResult runs from the event loop of the dock's thread, where widgets may
    // be touched.
    connect(worker_.get(), &PreviewWorker::ready, this, &PreviewDock::showResult, Qt::QueuedConnection);
    // scheduleRefresh ignores changes while the dock is hidden; this request catches up when it
    // appears.
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            refresh();
    });
    // Needs both zoom_ and screen_, so it comes after they are built.
    setZoomDivisor(2);
}

PreviewDock::~PreviewDock() = default;

void PreviewDock::placeBeside(const QWidget& window)
{
    if (placed_)
        return;
    // First shown: to the right of the window.
    const QRect frame = window.frameGeometry();
    // QRect::right() is the last column inside the frame: for x 100 and width 800 it is 899, and
    // the dock starts at 900.
    setGeometry(frame.right() + 1, frame.top(), 360, 420);
    placed_ = true;
}

void PreviewDock::scheduleRefresh()
{
    if (isVisible())
        timer_->start();
}

void PreviewDock::refresh()
{
    // A direct call also takes over a pending pause, which would otherwise post a second request.
    timer_->stop();
    PreviewRequest request = previewRequestAt(document_, document_.caretPosition());
    worker_->post(std::move(request));
}

void PreviewDock::showResult(const PreviewResult& result)
{
    // Stored before anything is drawn, because showPicture reads shown_. A failed result is stored
    // too, which turns off clicks on the picture.
    shown_ = result;
    setWindowTitle(result.ok ? QStringLiteral("プレビュー - %1ページ %2行目").arg(result.page).arg(result.line)
                             : QStringLiteral("プレビュー"));
    showPicture();
    if (result.ok) {
        route_->setText(QStringLiteral("ページまでのキー: ") + result.route);
        values_->setText(QStringLiteral("変数: ") +
                         (result.values.isEmpty() ? QStringLiteral("すべて 0") : result.values.join(QStringLiteral("、"))));
        notices_->setText(result.notices.join(QStringLiteral("\n")));
    } else {
        route_->clear();
        values_->clear();
        notices_->setText(result.message);
    }
    notices_->setVisible(!notices_->text().isEmpty());
    emit shownChanged();
}

void PreviewDock::showPicture()
{
    if (shown_.screen.isNull()) {
        screen_->setPixmap(QPixmap());
        // Without a picture the label keeps a screen's area, 320 x 240 at divisor 2.
        screen_->resize(640 / divisor_, 480 / divisor_);
        return;
    }
    const QSize size = shown_.screen.size() / divisor_;
    screen_->setPixmap(QPixmap::fromImage(shown_.screen.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    screen_->resize(size);
}

void PreviewDock::setZoomDivisor(int divisor)
{
    // Anything but 1 becomes 2, so 0 never reaches the divisions in showPicture. It is set before
    // the combo box changes, since that signal calls this method again; the inner call finds the
    // index already matching and goes no deeper.
    divisor_ = divisor == 1 ? 1 : 2;
    const int index = zoom_->findData(divisor_);
    if (index != zoom_->currentIndex())
        zoom_->setCurrentIndex(index);
    showPicture();
}

bool PreviewDock::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == screen_ && event->type() == QEvent::MouseButtonRelease && shown_.ok &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Page and line come from the result on show, not from the caret, which may have moved on
        // since.
        emit playRequested(shown_.page, shown_.line);
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}

} // namespace velmora
