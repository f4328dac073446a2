/*
 * Runs a test play in a window. The constructor makes the host, then the runner on top of it, then
 * the widgets and connections, and starts the game last. Keys go from the screen to the host and
 * button clicks to the runner; the runner's signals drive the panel, the notices and placeChanged.
 * Pictures take another way: the host's presented hook calls frameReady, which puts off showFrame
 * to the end of the turn.
 */
#include "ui/play/play_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>

#include "ui/play/play_game_folder.h"
#include "ui/play/play_host.h"
#include "ui/play/play_panel.h"
#include "ui/play/play_runner.h"
#include "ui/play/play_screen.h"
#include "ui/play/play_sound_qt.h"

namespace velmora {

PlayWindow::PlayWindow(PlayScript script, const QString& gameFolder, UiServices& services,
                       PlayWindowOptions options, QWidget* parent)
    : QMainWindow(parent), folder_(std::make_unique<PlayGameFolder>(gameFolder)), options_(options)
{
    setWindowTitle(QStringLiteral("テストプレイ"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto say = [this](const QString& text) { notice(text); };
    PlayHost::Hooks hooks;
    hooks.presented = [this] { frameReady(); };
    // Uses runner_, which is made only after the host, so the host must not call this hook while
    // it is being constructed.
    hooks.chooseButton = [this](const QStringList&) { return runner_->takeButtonAnswer(); };
    hooks.notice = say;
    host_ = std::make_unique<PlayHost>(*folder_, services, this, createPlaySound(say, options.silent),
                                       std::move(hooks));
    host_->setVirtualClock(options.virtualClock);
    runner_ = std::make_unique<PlayRunner>(std::move(script), *host_);
    buildLayout();
    // Connected before the start below, so that signals sent while the game starts already reach
    // the window.
    connectRunner();
    if (options.replayAllKeys)
        runner_->startReplayAll(options.routeKeys);
    else if (options.routePage > 0)
        runner_->startReplay(options.routePage, options.routeKeys, options.routeLine, options.startPage);
    else
        runner_->start(options.startPage);
    panel_->rebuild();
}

// takeCentralWidget hands over ownership, so the delete destroys the scroll area, screen and panel
// at once. Left to Qt, they would go in the base class destructor, after the runner and the host.
PlayWindow::~PlayWindow()
{
    // The panel and the screen look at the runner and the host: they go first.
    delete takeCentralWidget();
}

void PlayWindow::buildLayout()
{
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    auto* scroll = new QScrollArea(central);
    scroll->setObjectName(QStringLiteral("playScroll"));
    scroll->setAccessibleName(QStringLiteral(u"ゲーム画面"));
    screen_ = new PlayScreen;
    screen_->setZoom(options_.zoom);
    scroll->setWidget(screen_);
    scroll->setAlignment(Qt::AlignCenter);
    // Leaves 4 pixels beyond the screen's size at the chosen zoom, room for the scroll area's
    // frame.
    scroll->setMinimumSize(screen_->sizeHint() + QSize(4, 4));
    layout->addWidget(scroll, 1);
    panel_ = new PlayPanel(*runner_, *folder_, central);
    panel_->setMinimumWidth(320);
    layout->addWidget(panel_);
    setCentralWidget(central);
    record_ = new QPushButton(QStringLiteral(u"この道を記録(&O)..."), this);
    record_->setObjectName(QStringLiteral("playRecordJourney"));
    record_->setAccessibleName(QStringLiteral(u"ここまでに押したキーを道として記録"));
    // A mouse click does not take the focus from the game screen; the button is still reached with
    // Tab.
    record_->setFocusPolicy(Qt::TabFocus);
    statusBar()->addPermanentWidget(record_);
    connect(record_, &QPushButton::clicked, this, [this] {
        // A replayed route started at page 1 and its keys are among those played.
        const bool replayed = options_.routePage > 0 || options_.replayAllKeys;
        // A plain start at page 7 reports 7; with a route replayed, the same startPage reports 1.
        emit recordRequested(replayed ? 1 : options_.startPage, runner_->keysPlayed());
        // Needed when the button was pressed from the keyboard: it holds the focus then, and the
        // game would get no keys.
        screen_->setFocus();
    });
    setFocusProxy(screen_);
    screen_->setFocus();
}

void PlayWindow::connectRunner()
{
    connect(screen_, &PlayScreen::keyPressed, this, [this](int code) { host_->keys().press(code); });
    connect(screen_, &PlayScreen::keyReleased, this, [this](int code) { host_->keys().release(code); });
    connect(screen_, &PlayScreen::buttonClicked, this, [this](int index) {
        // Cleared before the runner gets the choice: if the game asks again during that call,
        // clearing afterwards would wipe the new buttons.
        screen_->showButtons({});
        runner_->chooseButton(index);
    });
    connect(runner_.get(), &PlayRunner::stateChanged, this, [this](PlayState state) {
        if (state == PlayState::WaitingForButton)
            screen_->showButtons(runner_->buttons());
    });
    connect(runner_.get(), &PlayRunner::progressed, this, [this] {
        panel_->refresh();
        followPlace();
    });
    connect(runner_.get(), &PlayRunner::failed, this, [this](const player::PlayError& error) {
        panel_->showError(error);
    });
    connect(runner_.get(), &PlayRunner::replayFinished, this, [this](bool reached) {
        // Reaching routePage is not announced, as the game simply plays on there; a replay of all
        // keys reports how many it followed.
        if (!reached)
            notice(QStringLiteral("キーの道筋をたどってもページ %1 に着きませんでした。").arg(options_.routePage));
        else if (options_.replayAllKeys)
            notice(QStringLiteral("キー %1 個をたどりました。").arg(options_.routeKeys.size()));
    });
    connect(panel_, &PlayPanel::errorLinkActivated, this, &PlayWindow::errorPlaceRequested);
    connect(panel_, &PlayPanel::zoomChosen, screen_, &PlayScreen::setZoom);
    connect(panel_, &PlayPanel::restartRequested, this, &PlayWindow::restart);
}

void PlayWindow::restart()
{
    // Buttons still shown from the run before would otherwise stay clickable in the new one.
    screen_->showButtons({});
    runner_->restart();
    panel_->rebuild();
    screen_->setFocus();
}

void PlayWindow::notice(const QString& text)
{
    // The status line shows only the latest text, while the list keeps them all. statusBar() makes
    // the bar on first use, so a notice may come before buildLayout has run.
    notices_ << text;
    statusBar()->showMessage(text);
}

void PlayWindow::frameReady()
{
    // A game presents at every wait, many times in one turn when the clock is
    // virtual; the screen takes the latest picture once the turn is over.
    if (framePending_)
        return;
    // Fifty presents in one turn thus lead to one showFrame.
    framePending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the picture is taken, so that a later present queues a new update. With
        // this as its context, the timer call is dropped if the window is destroyed first.
        framePending_ = false;
        showFrame();
    });
}

void PlayWindow::showFrame()
{
    screen_->setImage(host_->screenImage());
    QString title = host_->title();
    setWindowTitle(title.isEmpty() ? QStringLiteral("テストプレイ") : QStringLiteral("テストプレイ - %1").arg(title));
}

// The runner can report progress many times on one line; placeChanged goes out only when the page
// or line differs from the last one sent. Both start at -1, so the first place is reported even
// when it is page 0.
void PlayWindow::followPlace()
{
    ScriptLineOrigin origin = runner_->origin();
    if (origin.page == lastPage_ && origin.line == lastLine_)
        return;
    lastPage_ = origin.page;
    lastLine_ = origin.line;
    emit placeChanged(origin.page, origin.line);
}

} // namespace velmora
