#pragma once
// Drives the engine of a play-test from the event loop: a few thousand
// statements per turn, yielding at the game's waits, stopping before the
// start-up window's Stop until the player clicks a button, and pausing or
// stepping one statement on request.
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "player/engine.h"
#include "ui/play/play_host.h"
#include "play/play_script.h"

namespace velmora {

enum class PlayState {
    Running,
    WaitingForKey,     // the game polls for space, a choice key or Esc
    WaitingForButton,  // the start-up window's buttons are shown
    Paused,
    Ended,
    Failed,
};

class PlayRunner : public QObject, private player::EngineListener {
    Q_OBJECT

public:
    PlayRunner(PlayScript script, PlayHost& host, QObject* parent = nullptr);
    ~PlayRunner() override;

    player::Engine& engine() { return *engine_; }
    const player::Engine& engine() const { return *engine_; }
    const PlayScript& script() const { return script_; }
    PlayState state() const { return state_; }
    // The scenario page and line of the statement that runs next, or of the
    // page line that called the prelude routine it is in (0 when none).
    ScriptLineOrigin origin() const;
    // The captions of the buttons while state() is WaitingForButton.
    const QStringList& buttons() const { return buttons_; }
    // How many key waits the game has come to (a wait polled many times counts once).
    int keyWaitCount() const { return keyWaitCount_; }
    // Every text the game printed since it started, in order.
    const QStringList& printed() const { return printed_; }
    // The key words that answered the key waits the game has left since it
    // started ("SPACE" at a pause, the digit at a choice), as --keys takes them.
    const QStringList& keysPlayed() const { return keysPlayed_; }

    void start(int startPage = 1);
    // Starts from the beginning and replays keys (virtual-key codes, one per
    // key wait) at full speed, silently clicking ウインドウ, until the game
    // enters targetPage; from there it plays on as usual. With targetLine
    // it goes on, passing the page's key waits with a space, to just before
    // that line (or a choice, or the page's end). With startPage the game
    // enters that page directly instead of replaying keys. replayFinished
    // tells whether the page was reached.
    void startReplay(int targetPage, std::vector<int> keys, int targetLine = 0, int startPage = 1);
    // The same for every key, wherever they lead; replayFinished(true) once
    // they are used up (or the game ended on the way: that is where they led).
    void startReplayAll(std::vector<int> keys);
    bool replaying() const { return replay_.active; }
    void pause();
    void resume();
    // Runs one statement while paused.
    void step();
    // Starts the game again from its first line (at the same start page).
    void restart();
    // Answers the start-up window: the index of the caption clicked.
    void chooseButton(int index);
    // For the host's chooseButton: the answer given, once (-1 when none).
    int takeButtonAnswer();

signals:
    void stateChanged(velmora::PlayState state);
    void pageReached(int page);
    void failed(const velmora::player::PlayError& error);
    // Throttled while running: the line, the variables or the screen may have changed.
    void progressed();
    void replayFinished(bool reached);

private:
    void begin(int startPage);
    void tick();
    void schedule(int ms);
    void setState(PlayState state);
    bool atStop() const;
    // Runs up to budget statements; false when the run cannot go on this turn.
    player::RunStatus runStatements(std::int64_t budget);
    void finishTurn(player::RunStatus status);
    void pageEntered(int page) override;  // EngineListener
    void textPrinted(int window, std::string_view text) override;
    QStringList buttonCaptions() const;
    void answerStartUpForReplay();
    bool feedReplayKey();
    bool replayReachedLine() const;
    bool stillInKeyWait() const;
    void leaveKeyWait();
    void noteKeyWait();
    void endReplay(bool reached);

    struct Replay {
        bool active = false;
        int targetPage = 0;
        std::vector<int> keys;
        std::size_t next = 0;
        bool all = false;   // every key, not up to targetPage
        int targetLine = 0;
        int startPage = 1;
        bool onPage = false;   // the page is reached; going on to the line
    };

    PlayScript script_;
    PlayHost& host_;
    std::unique_ptr<player::Engine> engine_;
    QTimer timer_;
    QTimer progressTimer_;
    PlayState state_ = PlayState::Paused;
    PlayState beforePause_ = PlayState::Running;
    QStringList buttons_;
    QStringList printed_;
    int buttonAnswer_ = -1;
    int startPage_ = 1;
    Replay replay_;
    Replay restartReplay_;   // what restart() replays again
    int stopCommand_ = -1;
    bool busy_ = false;
    bool stoppedForButtons_ = false;
    std::vector<int> keyWaitCalls_;   // the call stack at the last key wait
    bool inKeyWait_ = false;          // the game has not left that wait yet
    int keyWaitCount_ = 0;
    QStringList keysPlayed_;
};

} // namespace velmora
