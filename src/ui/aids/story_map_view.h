#pragma once
// The dock "ストーリーマップ": every page a box, laid out top to bottom along
// the flow by Graphviz, every page move and choice branch an arrow labelled
// with its key. Broken jumps are red, pages no jump reaches from page 1 grey,
// the current page is highlighted and kept in view. A click on a box makes
// that page current through the page-number box. The map follows edits after
// a short pause and can be exported as SVG, PNG or DOT.
//
// Layouts and exports run on the map's own thread (MapLayoutWorker): while
// one runs, the dock shows what it is doing with a 取り消す button (and Esc
// in the dock); the window stays usable, and an edit meanwhile asks for a
// new layout that replaces the running one. The finished map is put into the
// scene in slices between the window's events.
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFont>
#include <QGraphicsView>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/files/scenario_file.h"
#include "core/story/story_graph.h"
#include "map/map_layout.h"
#include "ui/aids/map_layout_worker.h"

class QGraphicsItem;
class QGraphicsRectItem;
class QGraphicsScene;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace velmora {

class StoryMapText;

class Document;
class MainWindow;
class UiServices;

// The zoomable, pannable view of the map. Scene units are Graphviz points.
class StoryMapCanvas : public QGraphicsView {
    Q_OBJECT
public:
    explicit StoryMapCanvas(QWidget* parent = nullptr);
    void zoomBy(double factor);

signals:
    void scenePressed(QPointF scenePos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

class StoryMapView : public QDockWidget {
    Q_OBJECT
public:
    using Runner = std::function<void(const std::function<void()>&)>;

    StoryMapView(Document& document, UiServices& services, Runner runner, QWidget* parent = nullptr);
    ~StoryMapView() override;

    StoryMapCanvas* canvas() const { return canvas_; }
    StoryMapText* textView() const { return text_; }

    // Asks for a layout if the scenario changed since the last one (or the
    // last one was cancelled or failed) and none of this scenario runs; shows
    // the current page. The map changes once the layout is done.
    void refresh();
    // Stops the running layout or export; the dock then says so and that
    // 更新 lays the map out again.
    void cancelLayout();
    // Whether a layout runs or its map is still being put into the scene.
    bool layingOut() const;
    // Whether a finished layout's map is being put into the scene.
    bool buildingScene() const { return building_ != nullptr; }
    // The line above the map: what runs, a cancel, a failure or the note of
    // a map laid out in page order (empty when there is nothing to say).
    QString statusText() const;
    MapLayoutWorker& worker() const { return *worker_; }
    // refresh() after a short pause; a page change is shown at once. Once a
    // layout has taken longer than the follow budget, edits no longer lay the
    // map out again (the map would be out of date and busy most of the time
    // while the author types): only refresh() (更新) does, and the dock says
    // so. After a cancel, edits wait for 更新 too.
    void scheduleRefresh();
    // The longest layout, in milliseconds, after which the map still follows edits.
    void setFollowBudget(int milliseconds) { followBudgetMs_ = milliseconds; }
    bool followsEdits() const { return followsEdits_; }
    // Highlights the current page and scrolls it into view.
    void showCurrentPage();
    // Greys the boxes of these pages as unreached (the route search's
    // finding about the scenario as it is now), also when the map is laid
    // out later, until the scenario is edited.
    void greyPages(const std::vector<int>& pages);
    // Asks for a file and writes the map to it (the extension picks the
    // format) on the map's thread; a failure is shown once it is known.
    void exportMap();

    // The scene position of a page's box centre (for tests and keyboard use); null when none.
    QPointF pageCentre(int page) const;
    int highlightedPage() const { return highlighted_; }
    // Whether the laid-out map draws page as reached from page 1.
    bool pageReached(int page) const
    {
        return page >= 1 && page <= static_cast<int>(reachable_.size()) && reachable_[page - 1];
    }

protected:
    // Closing the map cancels its layout; opening it again lays it out.
    void closeEvent(QCloseEvent* event) override;

private:
    using Laid = MapLayoutWorker::Laid;
    // While a layout runs: what it does, for how long, and a way to stop it.
    QWidget* makeProgressRow(QWidget* body);
    void received(std::shared_ptr<Laid> laid);
    void startScene();
    void buildSomeScene();
    void finishScene();
    void addBox(QGraphicsItem* layer, const map::MapBox& box);
    void showProgress();
    void exported(bool written, bool cancelled, const std::string& error);
    void showStatus(const QString& text);
    void pagePressed(QPointF scenePos);
    // Makes page current, as a press on its box does.
    void showPage(int page);

    Document& document_;
    UiServices& services_;
    Runner runner_;
    StoryMapCanvas* canvas_ = nullptr;
    StoryMapText* text_ = nullptr;   // the same map as a list of pages, for keys and screen readers
    QTimer* timer_ = nullptr;
    QTimer* sliceTimer_ = nullptr;   // the next slice of the scene being built
    map::MapGeometry geometry_;   // of the map in the scene
    std::uint64_t laidOutStamp_ = 0;   // the document's change stamp of the map shown
    bool hasLayout_ = false;
    // The layout asked for last and not yet received (0: none), the change
    // stamp and page count of its scenario, and the stamp of the map being
    // put into the scene.
    std::uint64_t request_ = 0;
    std::uint64_t requestedStamp_ = 0, buildingStamp_ = 0;
    int requestedPages_ = 0;
    bool cancelled_ = false;      // the last layout was cancelled: edits wait for 更新
    int exporting_ = 0;           // exports asked for and not yet done
    // The map being put into the scene: its layout, the scene and how far it got.
    std::shared_ptr<Laid> building_;
    QGraphicsScene* buildingScene_ = nullptr;
    std::size_t builtCurves_ = 0, builtBoxes_ = 0;
    std::vector<const StoryEdge*> brokenEdges_;
    std::vector<QGraphicsRectItem*> newBoxes_;
    std::vector<bool> newReachable_;
    QFont labelFont_;
    std::vector<QGraphicsItem*> layers_, newLayers_;   // the top-level items of the shown and the new scene
    QElapsedTimer running_;       // since the running layout was asked for
    QWidget* progressRow_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer* progressTimer_ = nullptr;
    std::vector<QGraphicsRectItem*> boxes_;   // boxes_[k-1] is page k
    std::vector<bool> reachable_;             // of page k, at [k-1]
    int highlighted_ = 0;
    int followBudgetMs_ = 2000;
    bool followsEdits_ = true;
    QLabel* followNote_ = nullptr;
    std::vector<int> greyed_;   // the route search's unreached pages
    std::uint64_t greyedStamp_ = 0;   // the change stamp of the scenario they were found in
    void applyGrey();
    std::unique_ptr<MapLayoutWorker> worker_;   // last: its thread may call received() until joined
};

} // namespace velmora
