#pragma once
// The dock "ストーリーマップ": every page a box, laid out top to bottom along
// the flow by Graphviz, every page move and choice branch an arrow labelled
// with its key. Broken jumps are red, pages no jump reaches from page 1 grey,
// the current page is highlighted and kept in view. A click on a box makes
// that page current through the page-number box. The map follows edits after
// a short pause and can be exported as SVG, PNG or DOT.
#include <QDockWidget>
#include <QGraphicsView>
#include <functional>
#include <memory>

#include "core/scenario_file.h"

class QGraphicsRectItem;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTimer;

namespace velmora {

class Document;
class MainWindow;
class UiServices;
namespace map {
class StoryMapLayout;
}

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

    // Lays the map out again if the scenario changed since the last layout,
    // then shows the current page.
    void refresh();
    // refresh() after a short pause; a page change is shown at once. Once a
    // layout has taken longer than the follow budget, edits no longer lay the
    // map out again (typing would freeze for as long each time): only
    // refresh() (更新) does, and the dock says so.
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
    // Asks for a file and writes the map to it (the extension picks the format).
    void exportMap();

    // Adds the map, the where-from list and the restructuring items to the
    // window: the docks (hidden until chosen), their items and the
    // restructuring in the ツール(&T) menu (made before ヘルプ(&H) when the
    // window has none yet) and the page list's context menu. editor and
    // pageList are the window's, watched to follow edits.
    static void install(MainWindow& window, Document& document, UiServices& services, Runner runner,
                        QPlainTextEdit& editor, QListWidget& pageList);

    // The scene position of a page's box centre (for tests and keyboard use); null when none.
    QPointF pageCentre(int page) const;
    int highlightedPage() const { return highlighted_; }
    // Whether the laid-out map draws page as reached from page 1.
    bool pageReached(int page) const
    {
        return page >= 1 && page <= static_cast<int>(reachable_.size()) && reachable_[page - 1];
    }

private:
    void buildScene();
    void pagePressed(QPointF scenePos);

    Document& document_;
    UiServices& services_;
    Runner runner_;
    StoryMapCanvas* canvas_ = nullptr;
    QTimer* timer_ = nullptr;
    std::unique_ptr<map::StoryMapLayout> layout_;
    ScenarioData laidOut_;
    bool hasLayout_ = false;
    std::vector<QGraphicsRectItem*> boxes_;   // boxes_[k-1] is page k
    std::vector<bool> reachable_;             // of page k, at [k-1]
    int highlighted_ = 0;
    int followBudgetMs_ = 400;
    bool followsEdits_ = true;
    QLabel* followNote_ = nullptr;
    std::vector<int> greyed_;   // the route search's unreached pages
    ScenarioData greyedFor_;    // the scenario they were found in
    void applyGrey();
};

} // namespace velmora
