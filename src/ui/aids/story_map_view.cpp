#include "ui/aids/story_map_view.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

#include "core/document/scenario.h"
#include "core/story/story_graph.h"
#include "core/text/text.h"
#include "map/map_export.h"
#include "map/map_layout.h"
#include "ui/app/flow_layout.h"
#include "ui/app/qt_text.h"
#include "ui/app/main_window.h"
#include "ui/aids/restructure_commands.h"
#include "ui/aids/story_map_items.h"
#include "ui/aids/story_map_text.h"
#include "ui/aids/tools_menu.h"
#include "ui/app/ui_services.h"
#include "ui/aids/where_from_panel.h"

namespace velmora {
namespace {

// Each call of scheduleRefresh() starts this pause anew, so keystrokes less than 600 ms apart lead
// to one layout, after the last of them.
constexpr int PauseMs = 600;
// How long the window's thread puts boxes and arrows into the scene before it
// lets the next events through.
constexpr int SliceMs = 8;
} // namespace

StoryMapCanvas::StoryMapCanvas(QWidget* parent) : QGraphicsView(parent)
{
    setObjectName(QStringLiteral("storymapcanvas"));
    setAccessibleName(QStringLiteral(u"ストーリーマップ"));
    setDragMode(QGraphicsView::ScrollHandDrag);
    setRenderHint(QPainter::Antialiasing);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleDescription(QStringLiteral(u"ページの箱と矢印の図です。同じ内容を下の一覧で読めます。"));
    // The picture itself takes the keys; it is read by the same name.
    viewport()->setAccessibleName(accessibleName());
}

// Reads the present scale from the transform, so the limits count whatever set it, fitInView()
// included. A step that would leave the range 0.02 to 8 is dropped whole, not clamped: at a scale
// of 7, a factor of 1.25 would give 8.75, so the view stays at 7.
void StoryMapCanvas::zoomBy(double factor)
{
    const double scale = transform().m11() * factor;
    if (scale < 0.02 || scale > 8)
        return;
    QGraphicsView::scale(factor, factor);
}

void StoryMapCanvas::mousePressEvent(QMouseEvent* event)
{
    // Told before the base class starts its hand drag, so pressing on a box selects its page even
    // when the press turns into a drag.
    if (event->button() == Qt::LeftButton)
        emit scenePressed(mapToScene(event->position().toPoint()));
    QGraphicsView::mousePressEvent(event);
}

void StoryMapCanvas::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // A power makes wheel steps multiply: a usual notch of 120 gives 1.0015^120, about 1.2, and
    // one of -120 gives about 0.84, so a notch back undoes a notch forward.
    zoomBy(std::pow(1.0015, event->angleDelta().y()));
    event->accept();
}

StoryMapView::StoryMapView(Document& document, UiServices& services, Runner runner, QWidget* parent)
    : QDockWidget(QStringLiteral(u"ストーリーマップ"), parent),
      document_(document),
      services_(services),
      runner_(std::move(runner))
{
    setObjectName(QStringLiteral("storymap"));
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(2, 2, 2, 2);
    // A narrow dock wraps the buttons onto further rows rather than cut
    // their captions or widen the window past the screen.
    auto* buttons = new FlowLayout;
    auto button = [&](const QString& caption, const QString& name, auto handler) {
        auto* b = new QPushButton(caption, body);
        b->setObjectName(name);
        b->setAccessibleName(caption);
        connect(b, &QPushButton::clicked, this, handler);
        b->setMinimumWidth(b->sizeHint().width());
        buttons->addWidget(b);
        return b;
    };
    canvas_ = new StoryMapCanvas(body);
    canvas_->setScene(new QGraphicsScene(canvas_));
    button(QStringLiteral(u"拡大(&+)"), QStringLiteral("mapzoomin"), [this] { canvas_->zoomBy(1.25); });
    button(QStringLiteral(u"縮小(&-)"), QStringLiteral("mapzoomout"), [this] { canvas_->zoomBy(0.8); });
    button(QStringLiteral(u"全体(&F)"), QStringLiteral("mapfit"), [this] {
        canvas_->fitInView(canvas_->sceneRect(), Qt::KeepAspectRatio);
    });
    button(QStringLiteral(u"更新(&R)"), QStringLiteral("maprefresh"), [this] { refresh(); });
    button(QStringLiteral(u"書き出し(&E)..."), QStringLiteral("mapexport"), [this] { exportMap(); });
    column->addLayout(buttons);

    column->addWidget(makeProgressRow(body));
    status_ = new QLabel(body);
    status_->setObjectName(QStringLiteral("mapstatus"));
    status_->setAccessibleName(QStringLiteral(u"ストーリーマップについてのお知らせ"));
    status_->setWordWrap(true);
    status_->hide();
    column->addWidget(status_);
    followNote_ = new QLabel(QStringLiteral(u"ページが多く描き直しに時間がかかるため、編集に合わせた更新を止めています。"
                                            u"「更新」で描き直します。"),
                             body);
    followNote_->setObjectName(QStringLiteral("mapfollownote"));
    followNote_->setAccessibleName(QStringLiteral(u"更新についての注意"));
    followNote_->setWordWrap(true);
    followNote_->hide();
    column->addWidget(followNote_);
    text_ = new StoryMapText(body);
    connect(text_, &StoryMapText::pageChosen, this, [this](int page) { showPage(page); });
    auto* views = new QSplitter(Qt::Vertical, body);
    views->setObjectName(QStringLiteral("mapviews"));
    views->addWidget(canvas_);
    views->addWidget(text_);
    views->setChildrenCollapsible(false);
    views->setStretchFactor(0, 3);   // the picture takes most of the room, the list the rest
    views->setStretchFactor(1, 2);
    column->addWidget(views, 1);
    setWidget(body);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(PauseMs);
    connect(timer_, &QTimer::timeout, this, &StoryMapView::refresh);
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(250);
    connect(progressTimer_, &QTimer::timeout, this, &StoryMapView::showProgress);
    // One timer for the slices of the scene, so that a map laid out anew
    // while one is being built never has two chains of slices running.
    sliceTimer_ = new QTimer(this);
    sliceTimer_->setSingleShot(true);
    sliceTimer_->setInterval(0);
    connect(sliceTimer_, &QTimer::timeout, this, &StoryMapView::buildSomeScene);
    connect(canvas_, &StoryMapCanvas::scenePressed, this, &StoryMapView::pagePressed);
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (!visible)
            return;
        cancelled_ = false;   // opening the map again asks for it
        if (hasLayout_ || layingOut())
            scheduleRefresh();
        else
            refresh();   // nothing to show yet: no pause
    });
    // Chosen from the menu, the map takes the keys (Esc cancels its layout).
    connect(toggleViewAction(), &QAction::triggered, this, [this](bool shown) {
        if (shown)
            canvas_->setFocus();
        else
            cancelLayout();   // the map closed: nobody waits for it
    });
    // Told on the worker's thread, taken on this one. Once this view is gone
    // (the worker is joined first) nothing more is delivered.
    worker_ = std::make_unique<MapLayoutWorker>([this](std::shared_ptr<Laid> laid) {
        QMetaObject::invokeMethod(this, [this, laid] { received(laid); }, Qt::QueuedConnection);
    });
}

// The row stays hidden until showProgress() has something to tell. The shortcut belongs to body
// rather than to the row, so that it answers wherever the focus is among the dock's contents.
QWidget* StoryMapView::makeProgressRow(QWidget* body)
{
    progressRow_ = new QWidget(body);
    progressRow_->setObjectName(QStringLiteral("mapprogress"));
    auto* progressLine = new QHBoxLayout(progressRow_);
    progressLine->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QProgressBar(progressRow_);
    bar->setObjectName(QStringLiteral("mapprogressbar"));
    bar->setAccessibleName(QStringLiteral(u"ストーリーマップの配置の進み具合"));
    bar->setRange(0, 0);   // Graphviz tells no fraction: a busy bar
    bar->setMaximumWidth(120);
    bar->setTextVisible(false);
    progressLine->addWidget(bar);
    progressLabel_ = new QLabel(progressRow_);
    progressLabel_->setObjectName(QStringLiteral("mapprogresstext"));
    progressLabel_->setAccessibleName(QStringLiteral(u"ストーリーマップの配置の状況"));
    progressLabel_->setWordWrap(true);
    progressLine->addWidget(progressLabel_, 1);
    auto* cancel = new QPushButton(QStringLiteral(u"取り消す(&C)"), progressRow_);
    cancel->setObjectName(QStringLiteral("mapcancel"));
    cancel->setAccessibleName(QStringLiteral(u"配置を取り消す"));
    cancel->setToolTip(QStringLiteral(u"ストーリーマップの配置を取り消します (Esc)"));
    connect(cancel, &QPushButton::clicked, this, &StoryMapView::cancelLayout);
    progressLine->addWidget(cancel);
    progressRow_->hide();
    // Esc anywhere in the dock.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), body);
    // The context limits Esc to times when body or a child of it has the focus; elsewhere in the
    // window the key keeps its own meaning.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (layingOut() || exporting_ > 0)
            cancelLayout();
    });
    return progressRow_;
}

StoryMapView::~StoryMapView()
{
    // Cancels and joins before the scene and this object go: a layout in
    // Graphviz stops within 50 ms, the other steps at their end.
    worker_.reset();
    // Null unless a scene was under construction. The canvas is its parent, but a QObject leaves
    // its parent when deleted, so it is not deleted twice.
    delete buildingScene_;
}

void StoryMapView::closeEvent(QCloseEvent* event)
{
    // This may leave cancelled_ set; the visibilityChanged handler clears it when the map is
    // opened again.
    cancelLayout();
    QDockWidget::closeEvent(event);
}

// Separates the two kinds of change: a new current page moves the highlight at once, while an edit
// merely starts the pause before refresh().
void StoryMapView::scheduleRefresh()
{
    if (hasLayout_ && highlighted_ != document_.scenario().currentPage)
        showCurrentPage();
    if (cancelled_)
        return;
    // A first map is asked for even when edits are not followed, since without one there is
    // nothing to show.
    if (!hasLayout_ || followsEdits_)
        timer_->start();
}

void StoryMapView::refresh()
{
    // A pause still running would only ask the same question again.
    timer_->stop();
    cancelled_ = false;
    // The document's change stamp says whether anything changed: no copy or
    // comparison of the whole scenario unless it did.
    const std::uint64_t stamp = document_.changeStamp();
    // Compares with the newest work under way: the request if there is one, else the scene being
    // built, else the map shown. With a shown map of stamp 5 and a request of stamp 7, a document
    // at 7 needs nothing, while an edit to 8 asks anew.
    const bool upToDate = request_ != 0 ? requestedStamp_ == stamp
                          : building_   ? buildingStamp_ == stamp
                                        : hasLayout_ && laidOutStamp_ == stamp;
    if (!upToDate) {
        requestedStamp_ = stamp;
        requestedPages_ = document_.scenario().pageCount;
        // Overwriting the former number is what makes received() drop an older answer that is
        // still on its way.
        request_ = worker_->layOut(document_.scenarioData());
        running_.start();
        showProgress();
        progressTimer_->start();
    }
    // Applies to the map now in the view; finishScene() does the same for the new one.
    showCurrentPage();
}

void StoryMapView::cancelLayout()
{
    if (!layingOut() && exporting_ == 0)
        return;
    exporting_ -= static_cast<int>(worker_->cancel());
    timer_->stop();
    progressTimer_->stop();
    progressRow_->hide();
    // Cancelling just an export skips this block, so the shown map stays.
    if (request_ != 0 || building_) {
        // The map of before no longer matches the scenario: an empty map and
        // a clear word on how to get one.
        request_ = 0;
        // A slice already due finds building_ null and returns, so sliceTimer_ needs no stop.
        // brokenEdges_ pointed into this layout's graph and must not be read until startScene()
        // fills it again.
        building_.reset();
        if (buildingScene_)
            retireMapScene(buildingScene_, std::move(newLayers_));
        buildingScene_ = nullptr;
        newLayers_.clear();
        retireMapScene(canvas_->scene(), std::move(layers_));
        layers_.clear();
        canvas_->setScene(new QGraphicsScene(canvas_));
        // These pointers led into the retired scene. With the list empty, showCurrentPage() finds
        // no box to touch.
        boxes_.clear();
        reachable_.clear();
        geometry_ = {};
        highlighted_ = 0;
        hasLayout_ = false;
        // Makes scheduleRefresh() ignore edits until refresh() is called or the dock becomes
        // visible again.
        cancelled_ = true;
        showStatus(QStringLiteral(u"ストーリーマップの配置を取り消しました。「更新」を押すと配置し直します。"));
    }
}

// Covers both phases, waiting for the worker and building the scene; between them received()
// clears request_ and sets building_ within one call.
bool StoryMapView::layingOut() const { return request_ != 0 || building_ != nullptr; }

// isVisible() is also false while the dock itself is hidden, so a hidden map reports an empty
// text.
QString StoryMapView::statusText() const { return status_->isVisible() ? status_->text() : QString(); }

void StoryMapView::showStatus(const QString& text)
{
    status_->setText(text);
    status_->setVisible(!text.isEmpty());
}

// Called at each change of state and by progressTimer_, which it stops itself once nothing runs.
void StoryMapView::showProgress()
{
    if (!layingOut() && exporting_ == 0) {
        progressTimer_->stop();
        progressRow_->hide();
        return;
    }
    QString doing;
    // Tested first: when a newer layout is asked for during the building of a scene, the row tells
    // of the drawing.
    if (building_) {
        doing = QStringLiteral(u"地図を描いています。");
    } else if (request_ != 0) {
        const auto stage = worker_->stage();
        if (!stage)
            doing = QStringLiteral(u"ページのつながりを調べています。");
        else if (*stage == map::LayoutStage::Layers)
            doing = QStringLiteral(u"流れに沿ってページを並べています (20 秒で終わらなければページ順に並べます)。");
        else if (*stage == map::LayoutStage::PageOrder)
            doing = QStringLiteral(u"ページ順に並べています。");
        else
            doing = QStringLiteral(u"矢印を引いています。");
    }
    QString text;
    // A layout takes precedence over an export when both are pending. running_ goes on counting
    // while the scene is built, so the seconds cover the drawing too; 2900 ms shows as 2.
    if (layingOut())
        text = QStringLiteral(u"配置しています (%1 ページ、%2 秒)… %3")
                   .arg(requestedPages_)
                   .arg(running_.elapsed() / 1000)
                   .arg(doing);
    else
        text = QStringLiteral(u"ストーリーマップを書き出しています…");
    progressLabel_->setText(text);
    progressRow_->show();
}

void StoryMapView::received(std::shared_ptr<Laid> laid)
{
    if (laid->request != request_)
        return;   // stale: a newer request replaced it, or it was cancelled
    request_ = 0;
    if (laid->cancelled)
        return;
    // Measured on this machine and this scenario: a map that takes this long
    // would be busy and out of date after every pause in typing.
    text_->showGraph(laid->graph);
    text_->followPage(document_.scenario().currentPage);
    followsEdits_ = laid->took.count() <= followBudgetMs_;
    followNote_->setVisible(!followsEdits_);
    if (!laid->geometry) {
        progressRow_->hide();
        progressTimer_->stop();
        hasLayout_ = false;
        cancelled_ = true;   // the same scenario would fail the same way
        showStatus(QStringLiteral(u"ストーリーマップを配置できませんでした: ") + toQString(fromUtf8(laid->error)) +
                   QStringLiteral(u"「更新」で配置し直します。"));
        return;
    }
    building_ = std::move(laid);
    buildingStamp_ = requestedStamp_;
    startScene();
}

// Prepares an empty scene and the counters for a layout held in building_, then runs the first
// slice directly: a map that fits into one slice is shown without another turn of the event loop.
void StoryMapView::startScene()
{
    if (buildingScene_)
        retireMapScene(buildingScene_, std::move(newLayers_));   // a newer map came first
    buildingScene_ = new QGraphicsScene(canvas_);
    // A scene looks at every top-level item after each turn of the event
    // loop in which items were added, and an index is built in one go: so
    // the map goes in as a few hundred layers (one per slice) and unindexed.
    buildingScene_->setItemIndexMethod(QGraphicsScene::NoIndex);
    // A fixed rectangle: otherwise the scene works out the bounds of every
    // item added.
    const map::MapGeometry& g = *building_->geometry;
    // Adds a margin of 10 on each side: a map of 500 by 300 gets a rectangle of 520 by 320
    // starting at (-10, -10).
    buildingScene_->setSceneRect(QRectF(0, 0, g.width, g.height).adjusted(-10, -10, 10, 10));
    labelFont_ = buildingScene_->font();
    // A pixel size counts in scene units here, so labels grow and shrink with the map and do not
    // depend on the screen's resolution.
    labelFont_.setPixelSize(11);
    builtCurves_ = builtBoxes_ = 0;
    brokenEdges_.clear();
    // An edge to page 0 is a broken jump. The order of the graph is kept because addBox() matches
    // these edges to the boxes of page 0 by position. The pointers hold as long as building_ keeps
    // its graph.
    for (const StoryEdge& edge : building_->graph.edges)
        if (edge.to == 0)
            brokenEdges_.push_back(&edge);
    newBoxes_.clear();
    newReachable_.clear();
    newLayers_.clear();
    showProgress();
    buildSomeScene();
}

// Builds for about SliceMs and then either finishes or arranges the next slice. builtCurves_ and
// builtBoxes_ carry the position from one slice to the next, curves first.
void StoryMapView::buildSomeScene()
{
    if (!building_)
        return;
    QElapsedTimer slice;
    slice.start();
    const map::MapGeometry& g = *building_->geometry;
    QGraphicsItem* layer = newMapLayer();
    newLayers_.push_back(layer);
    // The clock is read before each item, so a slice can overrun by the time one item takes.
    while (slice.elapsed() < SliceMs) {
        if (builtCurves_ < g.curves.size()) {
            addMapCurve(layer, g.curves[builtCurves_], building_->graph);
            ++builtCurves_;
        } else if (builtBoxes_ < g.boxes.size()) {
            addBox(layer, g.boxes[builtBoxes_]);
            ++builtBoxes_;
        } else {
            break;
        }
    }
    // Added after it is filled, so that the scene takes in the slice's items in one step.
    buildingScene_->addItem(layer);
    // A layout with no curves and no boxes ends here in its first slice.
    if (builtCurves_ == g.curves.size() && builtBoxes_ == g.boxes.size())
        finishScene();
    else
        sliceTimer_->start();
}

void StoryMapView::finishScene()
{
    // Moving empties building_, so layingOut() is false from here on, while laid keeps the graph
    // and the note alive until the end of this method.
    const std::shared_ptr<Laid> laid = std::move(building_);
    retireMapScene(canvas_->scene(), std::move(layers_));
    layers_ = std::move(newLayers_);
    newLayers_.clear();
    canvas_->setScene(buildingScene_);
    buildingScene_ = nullptr;
    boxes_ = std::move(newBoxes_);
    reachable_ = std::move(newReachable_);
    geometry_ = std::move(*laid->geometry);
    brokenEdges_.clear();   // they pointed into the graph that goes with laid
    // The stamp of the scenario that was laid out, not of the document now: edits made meanwhile
    // then show up as a difference in the next refresh().
    laidOutStamp_ = buildingStamp_;
    hasLayout_ = true;
    // The number told of a box in the old scene; none in the new one is highlighted yet.
    highlighted_ = 0;
    progressRow_->hide();
    progressTimer_->stop();
    showStatus(toQString(fromUtf8(laid->note)));
    // Grey goes on first, so that the highlight may then be painted over a greyed box.
    applyGrey();
    showCurrentPage();
}

void StoryMapView::addBox(QGraphicsItem* layer, const map::MapBox& box)
{
    const StoryGraph& graph = building_->graph;
    // builtBoxes_ counts the boxes done and newBoxes_ those of real pages, so the difference is
    // the number of broken-jump boxes so far. With 5 page boxes and 6 boxes done, this box takes
    // brokenEdges_[1], the second broken jump.
    const StoryEdge* broken = box.page == 0 ? brokenEdges_[builtBoxes_ - newBoxes_.size()] : nullptr;
    QGraphicsRectItem* item = addMapBox(layer, box, graph, broken, labelFont_);
    // The place in the list stands for the page number less one, so page boxes must arrive in page
    // order, without gaps.
    if (box.page != 0) {
        newBoxes_.push_back(item);
        newReachable_.push_back(graph.nodes[box.page - 1].reachable);
    }
}

void StoryMapView::showCurrentPage()
{
    const int page = document_.scenario().currentPage;
    text_->followPage(page);
    if (highlighted_ >= 1 && highlighted_ <= static_cast<int>(boxes_.size())) {
        const bool reached = reachable_[highlighted_ - 1];
        boxes_[highlighted_ - 1]->setPen(reached ? QPen(Qt::black) : QPen(Qt::gray));
        boxes_[highlighted_ - 1]->setBrush(reached ? QBrush(Qt::white) : QBrush(MapUnreached));
    }
    highlighted_ = 0;
    if (page < 1 || page > static_cast<int>(boxes_.size()))
        return;
    QGraphicsRectItem* box = boxes_[page - 1];
    box->setPen(QPen(MapCurrentPen, 3));
    box->setBrush(MapCurrentFill);
    highlighted_ = page;
    canvas_->ensureVisible(box, 40, 40);
}

void StoryMapView::greyPages(const std::vector<int>& pages)
{
    // Kept, not just applied: without a layout applyGrey() does nothing yet, and finishScene()
    // calls it again.
    greyed_ = pages;
    greyedStamp_ = document_.changeStamp();
    applyGrey();
}

void StoryMapView::applyGrey()
{
    if (greyed_.empty() || !hasLayout_)
        return;
    // Page numbers mean the same pages in both only if the map and the search come from the same
    // state of the document.
    if (laidOutStamp_ != greyedStamp_) {
        greyed_.clear();   // edited since the search
        return;
    }
    for (int page : greyed_) {
        if (page < 1 || page > static_cast<int>(boxes_.size()))
            continue;
        // Recorded besides the painting, because showCurrentPage() and pageReached() go by this
        // list.
        reachable_[page - 1] = false;
        if (page == highlighted_)
            continue;   // keeps the current page's highlight; it is grey once left
        boxes_[page - 1]->setPen(QPen(Qt::gray));
        boxes_[page - 1]->setBrush(MapUnreached);
    }
}

QPointF StoryMapView::pageCentre(int page) const
{
    if (page < 1 || page > static_cast<int>(boxes_.size()))
        return {};
    return boxes_[page - 1]->rect().center();
}

void StoryMapView::pagePressed(QPointF scenePos)
{
    if (!hasLayout_)
        return;
    const int page = geometry_.pageAt({scenePos.x(), scenePos.y()});
    showPage(page);
}

void StoryMapView::showPage(int page)
{
    if (page < 1 || page > document_.scenario().pageCount)
        return;
    auto select = [this, page] { document_.setPageNumberBox(decimal(page)); };
    if (runner_)
        runner_(select);
    else
        select();
    showCurrentPage();
}

void StoryMapView::exportMap()
{
    const QList<FileFilter> filters = {
        {QStringLiteral(u"SVG 画像(*.svg)"), QStringLiteral("*.svg")},
        {QStringLiteral(u"PNG 画像(*.png)"), QStringLiteral("*.png")},
        {QStringLiteral(u"Graphviz DOT(*.dot)"), QStringLiteral("*.dot")},
    };
    QString path = services_.showSavePicker(this, filters, QString());
    if (path.isEmpty())
        return;
    // The ending is appended, not exchanged: a name such as "map.v2", whose extension names no
    // format, becomes "map.v2.svg".
    if (!map::mapFormatForPath(std::filesystem::path(toU16(path))))
        path += QStringLiteral(".svg");
    // Laid out and written on the map's thread; the outcome is told here.
    ++exporting_;
    showProgress();
    progressTimer_->start();
    const std::filesystem::path target(toU16(path));
    // The scenario data, page and path are captured here on the window's thread, so the job asks
    // nothing of the document while it runs.
    worker_->exportMap([this, data = document_.scenarioData(), page = document_.scenario().currentPage,
                        target](const std::atomic<bool>& cancel) {
        map::LayoutOptions options;
        options.cancel = &cancel;
        std::string note, error;
        const bool written = map::exportStoryMap(data, page, target, options, &note, &error);
        // Read after the export returns, to tell a cancelled one from a failed one.
        const bool cancelled = cancel.load();
        QMetaObject::invokeMethod(
            this, [this, written, cancelled, error] { exported(written, cancelled, error); }, Qt::QueuedConnection);
    });
}

void StoryMapView::exported(bool written, bool cancelled, const std::string& error)
{
    // Held at 0 or above because cancelLayout() lowers the same count.
    exporting_ = std::max(0, exporting_ - 1);
    showProgress();
    // Tested before the cancel, so a file finished in spite of a late cancel counts as written.
    if (written)
        return;
    if (cancelled) {
        if (!cancelled_)   // a cancelled layout's word stays
            showStatus(QStringLiteral(u"ストーリーマップの書き出しを取り消しました。"));
        return;
    }
    services_.showMessage(this, QStringLiteral(u"ストーリーマップを書き出せませんでした。\r\n") + toQString(fromUtf8(error)),
                          QStringLiteral(u"書き出し"), true);
}

} // namespace velmora
