/*
 * Plays a script in short turns on the event loop, so the window stays responsive while the game
 * runs. A single-shot timer calls tick, which runs statements until the engine reports something
 * or the turn's budget is spent; finishTurn then sets the state and decides whether and when the
 * next turn comes. Pausing, waiting for a button and ending simply leave the timer unset. busy_
 * bars a second entry into the engine, and buttonAnswer_ carries a click to the Stop statement
 * that asked for it, with -1 for none.
 */
#include "ui/play_runner.h"

#include "player/command_table.h"

namespace velmora {
namespace {

constexpr std::int64_t StatementsPerTurn = 20000;
constexpr int KeyPollMs = 15;
constexpr int ProgressMs = 100;

} // namespace

PlayRunner::PlayRunner(PlayScript script, PlayHost& host, QObject* parent)
    : QObject(parent), script_(std::move(script)), host_(host), stopCommand_(player::findCommand("stop"))
{
    // Single-shot, so each turn has to ask for the next one and no turn comes after the game has
    // ended.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &PlayRunner::tick);
    progressTimer_.setInterval(ProgressMs);
    connect(&progressTimer_, &QTimer::timeout, this, &PlayRunner::progressed);
}

PlayRunner::~PlayRunner() = default;

ScriptLineOrigin PlayRunner::origin() const
{
    return engine_ ? engine_->origin(engine_->currentLine()) : ScriptLineOrigin{};
}

void PlayRunner::start(int startPage)
{
    // Kept for restart, which begins again at the same page with a new engine.
    startPage_ = startPage;
    engine_ = std::make_unique<player::Engine>(script_.program, host_, script_.lines.get());
    engine_->setListener(this);
    engine_->setStartPage(startPage);
    buttonAnswer_ = -1;
    setState(PlayState::Running);
    progressTimer_.start();
    schedule(0);
}

void PlayRunner::restart()
{
    // The pending turn, held keys and playing sounds belong to the old run, so they are cleared
    // before start replaces the engine.
    timer_.stop();
    host_.keys().clear();
    host_.soundStop();
    start(startPage_);
}

void PlayRunner::pause()
{
    if (state_ == PlayState::Running || state_ == PlayState::WaitingForKey) {
        // Remembers which of the two states was interrupted, so resume returns to a key wait as a
        // key wait. Other states cannot be paused.
        beforePause_ = state_;
        timer_.stop();
        setState(PlayState::Paused);
        emit progressed();
    }
}

void PlayRunner::resume()
{
    if (state_ != PlayState::Paused)
        return;
    setState(beforePause_);
    schedule(0);
}

void PlayRunner::step()
{
    if (state_ != PlayState::Paused || busy_)
        return;
    // Stepping onto a Stop resumes normal running instead: the next tick collects the buttons and
    // waits for the click.
    if (atStop()) {
        beforePause_ = PlayState::Running;
        resume();   // the start-up window is answered by a click, not a step
        return;
    }
    // Should events be handled inside run, a tick or another step returns at once instead of
    // entering the engine again.
    busy_ = true;
    player::RunStatus status = engine_->run(1);
    busy_ = false;
    // An ended or failed step changes the state as a normal turn does; after other results the
    // runner stays paused and just shows the picture.
    if (status == player::RunStatus::Ended || status == player::RunStatus::Error)
        finishTurn(status);
    else
        host_.present();
    emit progressed();
}

void PlayRunner::chooseButton(int index)
{
    if (state_ != PlayState::WaitingForButton)
        return;
    // The answer is stored before the next turn is booked, so atStop finds it there and lets the
    // Stop run.
    buttonAnswer_ = index;
    setState(PlayState::Running);
    schedule(0);
}

bool PlayRunner::atStop() const
{
    const auto& stmts = engine_->program().stmts;
    // The position is checked against the program's bounds before it is used as an index.
    int pc = engine_->state().pc;
    return pc >= 0 && pc < static_cast<int>(stmts.size()) && stmts[pc].kind == player::StmtKind::Command
           && stmts[pc].command == stopCommand_;
}

QStringList PlayRunner::buttonCaptions() const
{
    QStringList captions;
    // Captions come in window order, then button order, with windows that no longer exist passed
    // over.
    for (const auto& window : engine_->state().windows)
        if (window.exists)
            for (const auto& button : window.buttons)
                captions << playText(button.caption);
    return captions;
}

player::RunStatus PlayRunner::runStatements(std::int64_t budget)
{
    // One statement at a time, so that the turn can end just before a Stop
    // whose buttons must first be shown and clicked.
    for (std::int64_t n = 0; n < budget; ++n) {
        // A Stop with an answer ready, or with no buttons to show, runs like other statements.
        if (atStop() && buttonAnswer_ < 0) {
            buttons_ = buttonCaptions();
            stoppedForButtons_ = !buttons_.isEmpty();
            // KeyWait is borrowed here to end the turn; stoppedForButtons_ tells finishTurn that a
            // button, not a key, is awaited.
            if (stoppedForButtons_)
                return player::RunStatus::KeyWait;
        }
        player::RunStatus status = engine_->run(1);
        // Budget after one statement means it ran with nothing to report, so the loop goes on;
        // other results end the turn.
        if (status != player::RunStatus::Budget)
            return status;
    }
    return player::RunStatus::Budget;
}

void PlayRunner::tick()
{
    // WaitingForKey is let through because key waits are polled: the engine runs again to see
    // whether a key has come.
    if (busy_ || !engine_ || (state_ != PlayState::Running && state_ != PlayState::WaitingForKey))
        return;
    busy_ = true;
    // Cleared each turn, or a real key wait after a button stop would be taken for another button
    // stop.
    stoppedForButtons_ = false;
    player::RunStatus status = runStatements(StatementsPerTurn);
    busy_ = false;
    finishTurn(status);
}

void PlayRunner::finishTurn(player::RunStatus status)
{
    switch (status) {
    case player::RunStatus::Budget:
        setState(PlayState::Running);
        // A delay of 0 lets pending events through before the next turn, so a script that loops
        // for long does not freeze the window.
        schedule(0);
        break;
    case player::RunStatus::Yield:
        setState(PlayState::Running);
        schedule(1);
        break;
    case player::RunStatus::KeyWait:
        if (stoppedForButtons_) {
            setState(PlayState::WaitingForButton);
            host_.present();
            break;
        }
        setState(PlayState::WaitingForKey);
        schedule(KeyPollMs);
        break;
    case player::RunStatus::Ended:
        setState(PlayState::Ended);
        host_.present();
        break;
    case player::RunStatus::Error:
        setState(PlayState::Failed);
        host_.present();
        emit failed(engine_->error());
        break;
    }
}

void PlayRunner::schedule(int ms)
{
    // Starting a running timer restarts it, so at most one turn is pending.
    timer_.start(ms);
}

void PlayRunner::setState(PlayState state)
{
    // Turns that end in the state they began in are silent, so polling for a key every 15 ms sends
    // no signals.
    if (state == state_)
        return;
    state_ = state;
    if (state == PlayState::Ended || state == PlayState::Failed)
        progressTimer_.stop();
    emit stateChanged(state);
    // While running, progressTimer_ reports every 100 ms; other states report at once, so the last
    // place is shown without delay.
    if (state != PlayState::Running)
        emit progressed();
}

int PlayRunner::takeButtonAnswer()
{
    int answer = buttonAnswer_;
    // Taking the answer uses it up, so the next Stop with buttons waits for a click of its own.
    buttonAnswer_ = -1;
    return answer;
}

void PlayRunner::pageEntered(int page)
{
    emit pageReached(page);
}

} // namespace velmora
