/*
 * Runs the engine in short turns on a single-shot timer: tick() calls runStatements(), and
 * finishTurn() turns the resulting status into a state and, if the game goes on, schedules the
 * next turn. A run halts simply because no turn is scheduled, until resume() or chooseButton()
 * schedules one. A replay uses the same loop but answers the start-up window and the key waits
 * itself, with the picture off and a virtual clock, until endReplay() restores both.
 */
#include "ui/play/play_runner.h"

#include <algorithm>

#include "core/grammar/script_vocabulary.h"
#include "player/command_table.h"

namespace velmora {
namespace {

// The most statements one turn may run before the event loop gets control back.
constexpr std::int64_t StatementsPerTurn = 20000;
constexpr int KeyPollMs = 15;
constexpr int ProgressMs = 100;

} // namespace

// The number of the stop command is looked up once, so that atStop() only compares integers before
// each statement.
PlayRunner::PlayRunner(PlayScript script, PlayHost& host, QObject* parent)
    : QObject(parent), script_(std::move(script)), host_(host), stopCommand_(player::findCommand("stop"))
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &PlayRunner::tick);
    progressTimer_.setInterval(ProgressMs);
    connect(&progressTimer_, &QTimer::timeout, this, &PlayRunner::progressed);
}

PlayRunner::~PlayRunner() = default;

ScriptLineOrigin PlayRunner::origin() const
{
    if (!engine_)
        return {};
    // Inside a routine of the prelude (a key wait, a page clear) the place is
    // the page line that called it.
    ScriptLineOrigin here = engine_->origin(engine_->currentLine());
    const auto& calls = engine_->state().calls;
    const auto& stmts = engine_->program().stmts;
    // Walks from the innermost call outwards until a page line is found. An entry is the statement
    // to return to, so the call itself is one before it: entry 12 gives the line of statement 11.
    for (auto call = calls.rbegin(); here.page == 0 && call != calls.rend(); ++call)
        if (*call > 0 && *call <= static_cast<int>(stmts.size()))
            here = engine_->origin(engine_->program().lineOf(*call - 1));
    return here;
}

// Forgets an earlier replay, so that restart() begins a plain game.
void PlayRunner::start(int startPage)
{
    restartReplay_ = Replay{};
    begin(startPage);
}

void PlayRunner::begin(int startPage)
{
    startPage_ = startPage;
    engine_ = std::make_unique<player::Engine>(script_.program, host_, script_.lines.get());
    engine_->setListener(this);
    engine_->setStartPage(startPage);
    buttonAnswer_ = -1;
    printed_.clear();
    keysPlayed_.clear();
    inKeyWait_ = false;
    keyWaitCalls_.clear();
    setState(PlayState::Running);
    progressTimer_.start();
    // No statement runs before the timer fires, so a caller can still finish its setup after
    // begin() returns.
    schedule(0);
}

void PlayRunner::startReplay(int targetPage, std::vector<int> keys, int targetLine, int startPage)
{
    // The replay is stored twice: replay_ advances through the keys, while restartReplay_ stays at
    // the first one for restart().
    restartReplay_ = Replay{true, targetPage, std::move(keys), 0, false, targetLine, startPage};
    replay_ = restartReplay_;
    host_.setVirtualClock(true);
    host_.setPresenting(false);
    begin(startPage);
}

void PlayRunner::startReplayAll(std::vector<int> keys)
{
    startReplay(0, std::move(keys));
    // Set after startReplay() but still in time, since the first turn is only scheduled.
    restartReplay_.all = replay_.all = true;
}

// Keys still held and sounds still playing belong to the old run and must not reach the new one.
// The key list is passed by value, so it survives startReplay() overwriting restartReplay_.
void PlayRunner::restart()
{
    timer_.stop();
    host_.keys().clear();
    host_.soundStop();
    if (restartReplay_.active && restartReplay_.all)
        startReplayAll(restartReplay_.keys);
    else if (restartReplay_.active)
        startReplay(restartReplay_.targetPage, restartReplay_.keys, restartReplay_.targetLine,
                    restartReplay_.startPage);
    else
        begin(startPage_);
}

void PlayRunner::answerStartUpForReplay()
{
    int window = static_cast<int>(buttons_.indexOf(QStringLiteral("ウインドウ")));
    // Without that caption the first button is taken.
    buttonAnswer_ = window < 0 ? 0 : window;
}

bool PlayRunner::replayReachedLine() const
{
    if (!replay_.active || !replay_.onPage)
        return false;
    ScriptLineOrigin here = engine_->origin(engine_->currentLine());
    return here.page == replay_.targetPage && here.line >= replay_.targetLine;
}

// Gives one key to the current wait: the next recorded one before the page, a space on it. False
// means the replay has no answer.
bool PlayRunner::feedReplayKey()
{
    // On the page a choice is the player's: the replay ends there.
    if (replay_.onPage && engine_->keyWait().choice)
        return false;
    if (!replay_.onPage && replay_.next >= replay_.keys.size())
        return false;
    int code = replay_.onPage ? ' ' : replay_.keys[replay_.next++];
    // A tap: the game reads it at its next poll of that key.
    host_.keys().press(code);
    host_.keys().release(code);
    return true;
}

// Undoes what startReplay() switched and draws at once, because nothing was shown during the
// replay.
void PlayRunner::endReplay(bool reached)
{
    replay_.active = false;
    host_.setVirtualClock(false);
    host_.setPresenting(true);
    host_.present();
    emit replayFinished(reached);
}

void PlayRunner::pause()
{
    if (state_ == PlayState::Running || state_ == PlayState::WaitingForKey) {
        // Kept so that resume() returns to the key wait or to running, whichever was interrupted.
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

// Stays in Paused and schedules nothing, unless the statement ends the game or fails.
void PlayRunner::step()
{
    if (state_ != PlayState::Paused || busy_)
        return;
    if (atStop()) {
        beforePause_ = PlayState::Running;
        resume();   // the start-up window is answered by a click, not a step
        return;
    }
    busy_ = true;
    // At a key wait the engine first reports the wait; the second call runs the statement.
    player::RunStatus status = engine_->run(1);
    if (status == player::RunStatus::KeyWait)
        status = engine_->run(1);
    if (inKeyWait_ && !stillInKeyWait())
        leaveKeyWait();
    busy_ = false;
    if (status == player::RunStatus::Ended || status == player::RunStatus::Error)
        finishTurn(status);
    else
        host_.present();
    emit progressed();
}

// The answer stays in buttonAnswer_, which lets runStatements() pass the Stop on the next turn.
void PlayRunner::chooseButton(int index)
{
    if (state_ != PlayState::WaitingForButton)
        return;
    buttonAnswer_ = index;
    setState(PlayState::Running);
    schedule(0);
}

bool PlayRunner::atStop() const
{
    const auto& stmts = engine_->program().stmts;
    int pc = engine_->state().pc;
    return pc >= 0 && pc < static_cast<int>(stmts.size()) && stmts[pc].kind == player::StmtKind::Command
           && stmts[pc].command == stopCommand_;
}

// One flat list over all existing windows: two buttons in the first and one in the second give the
// last one index 2.
QStringList PlayRunner::buttonCaptions() const
{
    QStringList captions;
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
        if (atStop() && buttonAnswer_ < 0) {
            buttons_ = buttonCaptions();
            stoppedForButtons_ = !buttons_.isEmpty();
            if (stoppedForButtons_ && replay_.active) {
                answerStartUpForReplay();
                stoppedForButtons_ = false;
            } else if (stoppedForButtons_) {
                // Shares the status of a key wait; stoppedForButtons_ tells finishTurn() which of
                // the two it is.
                return player::RunStatus::KeyWait;
            }
        }
        // Checked before the statement runs, so the target line has not been executed when the
        // player takes over.
        if (replayReachedLine()) {
            endReplay(true);
            return player::RunStatus::Budget;
        }
        player::RunStatus status = engine_->run(1);
        // Leaving comes before noting: when one wait follows another directly, noteKeyWait() would
        // ignore the second while the first is still open.
        if (inKeyWait_ && !stillInKeyWait())
            leaveKeyWait();
        if (status == player::RunStatus::KeyWait)
            noteKeyWait();
        if (status != player::RunStatus::Budget)
            return status;
    }
    return player::RunStatus::Budget;
}

void PlayRunner::tick()
{
    // A turn that is still running must not be entered again, and a timer event in a halted state
    // does nothing.
    if (busy_ || !engine_ || (state_ != PlayState::Running && state_ != PlayState::WaitingForKey))
        return;
    busy_ = true;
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
        schedule(0);
        break;
    case player::RunStatus::Yield:
        // The AWait of a key loop yields too; the game still waits for a key.
        setState(inKeyWait_ ? PlayState::WaitingForKey : PlayState::Running);
        schedule(1);
        break;
    case player::RunStatus::KeyWait:
        if (stoppedForButtons_) {
            setState(PlayState::WaitingForButton);
            host_.present();
            break;
        }
        if (replay_.active) {
            if (!feedReplayKey()) {
                // On the page, the keys are the player's from here.
                const bool onPage = replay_.onPage;
                // Running out of keys before the target page is a failure, unless all keys were to
                // be played wherever they lead.
                endReplay(replay_.all || onPage);
                if (onPage) {
                    setState(PlayState::WaitingForKey);
                    schedule(KeyPollMs);
                    break;
                }
            }
            // Either a key was fed or the replay has just ended; in the second case the next turn
            // meets the same wait as a normal one.
            schedule(0);
            break;
        }
        setState(PlayState::WaitingForKey);
        schedule(KeyPollMs);
        break;
    case player::RunStatus::Ended:
        if (replay_.active)
            endReplay(replay_.all || replay_.onPage);
        setState(PlayState::Ended);
        host_.present();
        break;
    case player::RunStatus::Error:
        if (replay_.active)
            endReplay(replay_.all || replay_.onPage);
        setState(PlayState::Failed);
        host_.present();
        emit failed(engine_->error());
        break;
    }
}

// Starting a timer that is already running restarts it, so at most one turn is pending.
void PlayRunner::schedule(int ms)
{
    timer_.start(ms);
}

void PlayRunner::setState(PlayState state)
{
    if (state == state_)
        return;
    state_ = state;
    if (state == PlayState::Ended || state == PlayState::Failed)
        progressTimer_.stop();
    emit stateChanged(state);
    // Halts and waits are reported at once, as the periodic signal might come late or, after the
    // end, not at all.
    if (state != PlayState::Running)
        emit progressed();
}

// The same wait is reported at each poll, so it is counted only until leaveKeyWait() closes it.
void PlayRunner::noteKeyWait()
{
    if (inKeyWait_)
        return;
    inKeyWait_ = true;
    keyWaitCalls_ = engine_->state().calls;
    ++keyWaitCount_;
}

void PlayRunner::leaveKeyWait()
{
    // A choice is left with the key's number in GoPage; a pause with space.
    inKeyWait_ = false;
    int chosen = engine_->keyWait().choice ? engine_->intVariable(vocabulary::ChoiceTakenVariable).value_or(0) : 0;
    // A choice of 3 is recorded as "3"; a missing value or one outside 1 to 9 becomes "SPACE".
    keysPlayed_ << (chosen >= 1 && chosen <= 9 ? QString::number(chosen) : QStringLiteral("SPACE"));
}

// With calls 10, 42 noted, the stack 10, 42, 60 is still inside, while 10 alone or 10, 50 has
// left. The size test keeps std::equal from reading past a shorter stack.
bool PlayRunner::stillInKeyWait() const
{
    // Inside the wait routine while the calls that led to it are all still open.
    const std::vector<int>& calls = engine_->state().calls;
    return !keyWaitCalls_.empty() && calls.size() >= keyWaitCalls_.size()
           && std::equal(keyWaitCalls_.begin(), keyWaitCalls_.end(), calls.begin());
}

// Reading clears the answer, so the next Stop shows its buttons again.
int PlayRunner::takeButtonAnswer()
{
    int answer = buttonAnswer_;
    buttonAnswer_ = -1;
    return answer;
}

void PlayRunner::textPrinted(int, std::string_view text)
{
    printed_ << playText(text);
}

void PlayRunner::pageEntered(int page)
{
    if (replay_.active && !replay_.all && (page == replay_.targetPage || replay_.onPage)) {
        if (replay_.targetLine > 1 && !replay_.onPage)
            replay_.onPage = true;
        else
            endReplay(true);
    }
    emit pageReached(page);
}

} // namespace velmora
