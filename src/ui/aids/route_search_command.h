#pragma once
// ツール → 「すべての道を調べる」: the route search of the scenario being
// edited, run on a worker thread behind a progress dialog with a cancel
// button; its findings go into the problems panel (RouteFindingsView), each
// with the keys that lead there and a way to play them. They are let go when
// another scenario is begun (新規作成, 開く, 以前の版を開く) and marked stale
// by an edit that changes what they say.
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <thread>
#include <vector>

#include "player/route_explorer.h"

namespace velmora {

class Document;
class EditorWidget;
class MainWindow;
class ProblemsPanel;
class RouteFindingsView;
class UiServices;

class RouteSearchCommand : public QObject {
    Q_OBJECT
public:
    using Runner = std::function<void(const std::function<void()>&)>;
    // Plays keys (virtual-key codes) from the start up to page.
    using Player = std::function<void(int page, const std::vector<int>& keys)>;

    // Adds the item to the window's ツール(&T) menu and the findings to
    // panel; marks the lines no route shows in editor's margin.
    RouteSearchCommand(MainWindow& window, Document& document, UiServices& services, ProblemsPanel& panel,
                       EditorWidget& editor, Runner runner);
    ~RouteSearchCommand() override;

    void setPlayer(Player player) { player_ = std::move(player); }
    // Where the game's pictures and saves are read from.
    void setGameFolder(std::function<QString()> folder) { gameFolder_ = std::move(folder); }
    player::RouteBudget& budget() { return budget_; }

    // Starts the search (nothing when one is running).
    void run();
    void cancel();
    bool running() const { return worker_.joinable(); }
    RouteFindingsView* view() const { return view_; }
    const player::RouteReport& report() const { return report_; }
    QProgressDialog* progressDialog() const { return progress_; }

signals:
    // The report is there (report()).
    void finished();
    // The pages no route reaches, for the map to grey (none once the
    // report is forgotten).
    void pagesUnreached(const std::vector<int>& pages);

private:
    void showProgress(const player::RouteProgress& progress);
    void done();
    void play(int page, const player::KeySequence& keys);
    // The margin marks of the current page, until the scenario is edited.
    void showMarks();
    // After every action on the document: forgets the findings of a
    // scenario no longer open, marks them stale after a telling edit.
    void followDocument();
    void forget();

    MainWindow& window_;
    Document& document_;
    UiServices& services_;
    ProblemsPanel& panel_;
    EditorWidget& editor_;
    Runner runner_;
    Player player_;
    std::function<QString()> gameFolder_;
    player::RouteBudget budget_;
    RouteFindingsView* view_ = nullptr;
    QPointer<QProgressDialog> progress_;
    std::atomic<bool> cancel_{false};
    std::thread worker_;
    player::RouteReport report_;
    std::vector<std::u16string> searched_;        // the page texts the report is about
    std::map<int, std::set<int>> unshown_;        // lines by page, until the next edit
    std::uint64_t searchedScenario_ = 0;           // Document::scenariosBegun() of the search
    std::uint64_t followedStamp_ = 0;              // the Document's changeStamp() last followed
};

} // namespace velmora
