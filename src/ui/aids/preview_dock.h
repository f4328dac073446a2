#pragma once
// The dock 「プレビュー」: the game screen at the caret's line as the player
// will see it there (ツール → プレビュー, F6). It follows typing and caret
// moves after a short pause; the screens are computed on a worker thread, so
// the editor never waits for them. Under the picture: the keys that lead to
// the page, the variables that are not 0, and a notice when the state is a
// guess. A click on the picture starts the play test from that line.
#include <QDockWidget>
#include <memory>

#include "ui/play/preview_worker.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTimer;

namespace velmora {

class Document;
class MainWindow;
class PlayCommands;

class PreviewDock : public QDockWidget {
    Q_OBJECT
public:
    // How long the dock waits after the last keystroke or caret move.
    static constexpr int PauseMs = 100;

    PreviewDock(Document& document, QWidget* parent = nullptr);
    ~PreviewDock() override;

    // Floats the dock to the right of window the first time it is shown.
    void placeBeside(const QWidget& window);

    // Asks for the screen at the caret after the pause / at once.
    void scheduleRefresh();
    void refresh();
    // 1 for the screen's own size, 2 for half.
    void setZoomDivisor(int divisor);
    int zoomDivisor() const { return divisor_; }

    // What is shown (tests).
    QLabel* screenLabel() const { return screen_; }
    const PreviewResult& shown() const { return shown_; }

signals:
    void playRequested(int page, int line);
    // A new screen (or the reason for none) is shown.
    void shownChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showResult(const PreviewResult& result);
    void showPicture();

    Document& document_;
    std::unique_ptr<PreviewWorker> worker_;
    QTimer* timer_ = nullptr;
    QLabel* screen_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QLabel* route_ = nullptr;
    QLabel* values_ = nullptr;
    QLabel* notices_ = nullptr;
    PreviewResult shown_;
    int divisor_ = 2;
    bool placed_ = false;
};

} // namespace velmora
