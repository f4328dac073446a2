#pragma once
// The play-test window: the game screen beside its side panel, notices in the
// status line. It plays a script made in memory; pictures, sounds and save
// data are those of the game folder (the scenario file's folder).
#include <QMainWindow>
#include <memory>
#include <vector>

#include "player/play_error.h"
#include "play/play_script.h"

class QPushButton;

namespace velmora {

class PlayGameFolder;
class PlayHost;
class PlayPanel;
class PlayRunner;
class PlayScreen;
class UiServices;

struct PlayWindowOptions {
    int startPage = 1;
    int zoom = 1;
    bool silent = false;        // no sound whatever the machine has
    bool virtualClock = false;  // waits pass at once (tests)
    // When routePage > 0: replay these keys (virtual-key codes) from the
    // start at full speed until the game enters routePage.
    int routePage = 0;
    std::vector<int> routeKeys;
    // With routePage: go on at full speed to this line of routePage (passing
    // its key waits with a space) before the game plays as usual; 0 for none.
    int routeLine = 0;
    // Replay every one of routeKeys from the start, wherever they lead
    // (routePage is then ignored), and play on from there.
    bool replayAllKeys = false;
};

class PlayWindow : public QMainWindow {
    Q_OBJECT

public:
    PlayWindow(PlayScript script, const QString& gameFolder, UiServices& services, PlayWindowOptions options,
               QWidget* parent = nullptr);
    ~PlayWindow() override;

    PlayRunner& runner() { return *runner_; }
    PlayHost& host() { return *host_; }
    PlayScreen* screen() const { return screen_; }
    PlayPanel* panel() const { return panel_; }
    QPushButton* recordButton() const { return record_; }
    // The notices said in the status line, in order.
    const QStringList& notices() const { return notices_; }

signals:
    // The scenario place the game is at, for the editor to follow (page 0: the prelude).
    void placeChanged(int page, int line);
    // The player asked to see the page and line of a runtime error.
    void errorPlaceRequested(int page, int line);
    // 「この道を記録…」: store the keys played so far, from startPage, as a journey.
    void recordRequested(int startPage, const QStringList& keys);

private:
    void buildLayout();
    void connectRunner();
    void notice(const QString& text);
    void frameReady();
    void showFrame();
    void followPlace();
    void restart();

    std::unique_ptr<PlayGameFolder> folder_;
    std::unique_ptr<PlayHost> host_;
    std::unique_ptr<PlayRunner> runner_;
    PlayWindowOptions options_;
    PlayScreen* screen_ = nullptr;
    PlayPanel* panel_ = nullptr;
    QPushButton* record_ = nullptr;
    QStringList notices_;
    bool framePending_ = false;
    int lastPage_ = -1;
    int lastLine_ = -1;
};

} // namespace velmora
