#pragma once
// The play-test items of the ツール(&T) menu: テストプレイ (F5) plays the
// scenario from its start, このページからテストプレイ (Shift+F5) from the page
// being edited, reached by the shortest route of keys so that the variables
// are what a player would have. While the game plays, the editor follows the
// page and line being executed, and a runtime error's link selects its line.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "ui/play/play_window.h"

class QMenu;

namespace velmora {

class Document;
class DocumentMirror;
class MainWindow;
class UiServices;

class PlayCommands : public QObject {
    Q_OBJECT

public:
    // Adds the two items to the window's ツール(&T) menu (made before ヘルプ(&H)
    // when the window has none yet). The object is a child of the window.
    PlayCommands(MainWindow& window, Document& document, DocumentMirror& mirror, UiServices& services);

    void playFromStart();
    void playFromCurrentPage();
    // From just before a line of a page: the page reached as above, then
    // played at full speed to the line, passing its key waits with a space.
    void playFromLine(int page, int line);
    // Plays every one of keys (virtual-key codes) from the start at full
    // speed, then on as usual: the route to a finding of the route search.
    void playRoute(const std::vector<int>& keys);
    // Told when the play-test window's 「この道を記録…」 is pressed.
    void setRecordHandler(std::function<void(int startPage, const QStringList& keys)> handler)
    {
        recordHandler_ = std::move(handler);
    }
    // The open play-test window, or nullptr.
    PlayWindow* playWindow() const { return playWindow_; }
    // Options for every play-test opened from now on (tests use a virtual clock).
    void setOptions(PlayWindowOptions options) { options_ = options; }

private:
    void addItems(QMenu* menu);
    // Builds the script; nothing after telling the author why it failed.
    std::optional<PlayScript> script();
    void open(PlayScript script, int startPage, const std::vector<int>& routeKeys, bool allKeys = false,
              int line = 0);
    void follow(int page, int line);
    void showErrorPlace(int page, int line);
    QString gameFolder() const;

    MainWindow& window_;
    Document& document_;
    DocumentMirror& mirror_;
    UiServices& services_;
    PlayWindowOptions options_;
    QPointer<PlayWindow> playWindow_;
    std::function<void(int, const QStringList&)> recordHandler_;
};

} // namespace velmora
