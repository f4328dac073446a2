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
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

#include "core/scenario.h"
#include "core/story_graph.h"
#include "core/text.h"
#include "map/map_export.h"
#include "map/map_layout.h"
#include "ui/app/dock_room.h"
#include "ui/app/qt_text.h"
#include "ui/app/main_window.h"
#include "ui/aids/restructure_commands.h"
#include "ui/aids/tools_menu.h"
#include "ui/app/ui_services.h"
#include "ui/aids/where_from_panel.h"

namespace velmora {
namespace {

constexpr int PauseMs = 600;
const QColor Broken(0xd0, 0x00, 0x00);
const QColor Unreached(0xe4, 0xe4, 0xe4);
const QColor CurrentFill(0xff, 0xf2, 0xa8);
const QColor CurrentPen(0xc0, 0x70, 0x00);

QString boxLabel(const StoryNode& node)
{
    QString label = QString::number(node.page);
    if (!node.heading.empty())
        label += QStringLiteral(": ") + toQString(node.heading);
    if (!node.firstLine.empty())
        label += QStringLiteral("\n") + toQString(node.firstLine);
    return label;
}

QPointF scenePoint(const map::MapPoint& p) { return {p.x, p.y}; }

QPainterPath curvePath(const map::MapCurve& curve)
{
    QPainterPath path;
    if (curve.points.empty())
        return path;
    path.moveTo(scenePoint(curve.points[0]));
    for (std::size_t i = 1; i + 2 < curve.points.size(); i += 3)
        path.cubicTo(scenePoint(curve.points[i]), scenePoint(curve.points[i + 1]), scenePoint(curve.points[i + 2]));
    return path;
}

// An arrowhead from the curve's end to its tip.
QPolygonF arrowHead(QPointF from, QPointF tip)
{
    QLineF line(tip, from);
    if (line.length() < 0.01)
        return {};
    line.setLength(7);
    QLineF left = line, right = line;
    left.setAngle(line.angle() + 25);
    right.setAngle(line.angle() - 25);
    return QPolygonF({tip, left.p2(), right.p2()});
}

} // namespace

StoryMapCanvas::StoryMapCanvas(QWidget* parent) : QGraphicsView(parent)
{
    setObjectName(QStringLiteral("storymapcanvas"));
    setAccessibleName(QStringLiteral(u"ストーリーマップ"));
    setDragMode(QGraphicsView::ScrollHandDrag);
    setRenderHint(QPainter::Antialiasing);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setFocusPolicy(Qt::StrongFocus);
}

void StoryMapCanvas::zoomBy(double factor)
{
    const double scale = transform().m11() * factor;
    if (scale < 0.02 || scale > 8)
        return;
    QGraphicsView::scale(factor, factor);
}

void StoryMapCanvas::mousePressEvent(QMouseEvent* event)
{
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
    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& caption, const QString& name, auto handler) {
        auto* b = new QPushButton(caption, body);
        b->setObjectName(name);
        b->setAccessibleName(caption);
        connect(b, &QPushButton::clicked, this, handler);
        // A narrow dock stops at the buttons' width rather than cut their captions.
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
    buttons->addStretch();
    column->addLayout(buttons);
    followNote_ = new QLabel(QStringLiteral(u"ページが多く描き直しに時間がかかるため、編集に合わせた更新を止めています。"
                                            u"「更新」で描き直します。"),
                             body);
    followNote_->setObjectName(QStringLiteral("mapfollownote"));
    followNote_->setAccessibleName(QStringLiteral(u"更新についての注意"));
    followNote_->setWordWrap(true);
    followNote_->hide();
    column->addWidget(followNote_);
    column->addWidget(canvas_);
    setWidget(body);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(PauseMs);
    connect(timer_, &QTimer::timeout, this, &StoryMapView::refresh);
    connect(canvas_, &StoryMapCanvas::scenePressed, this, &StoryMapView::pagePressed);
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            scheduleRefresh();
    });
}

StoryMapView::~StoryMapView() = default;

void StoryMapView::scheduleRefresh()
{
    if (hasLayout_ && highlighted_ != document_.scenario().currentPage)
        showCurrentPage();
    if (!hasLayout_ || followsEdits_)
        timer_->start();
}

void StoryMapView::refresh()
{
    timer_->stop();
    ScenarioData data = document_.scenarioData();
    if (!hasLayout_ || data.entries != laidOut_.entries || data.texts != laidOut_.texts) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        QElapsedTimer clock;
        clock.start();
        layout_ = map::StoryMapLayout::create(buildStoryGraph(data), 0);
        // Measured on this machine and this scenario: a layout that holds the
        // window up this long would do so after every pause in typing.
        followsEdits_ = clock.elapsed() <= followBudgetMs_;
        followNote_->setVisible(!followsEdits_);
        QApplication::restoreOverrideCursor();
        laidOut_ = std::move(data);
        hasLayout_ = true;
        buildScene();
    }
    showCurrentPage();
}

void StoryMapView::buildScene()
{
    QGraphicsScene* scene = canvas_->scene();
    scene->clear();
    boxes_.clear();
    reachable_.clear();
    highlighted_ = 0;
    if (!layout_)
        return;
    const StoryGraph graph = buildStoryGraph(laidOut_);
    const map::MapGeometry& g = layout_->geometry();
    for (const map::MapCurve& curve : g.curves) {
        const bool broken = graph.edges[curve.edge].broken();
        QPen pen(broken ? Broken : QColor(Qt::black), 1);
        if (graph.edges[curve.edge].jump.conditional)
            pen.setStyle(Qt::DashLine);
        scene->addPath(curvePath(curve), pen);
        if (curve.arrowTip && !curve.points.empty())
            scene->addPolygon(arrowHead(scenePoint(curve.points.back()), scenePoint(*curve.arrowTip)), QPen(pen.color()),
                              QBrush(pen.color()));
        if (curve.labelAt) {
            auto* key = scene->addSimpleText(toQString(graph.edges[curve.edge].jump.key));
            key->setBrush(pen.color());
            key->setPos(scenePoint(*curve.labelAt) - key->boundingRect().center());
        }
    }
    std::size_t brokenIndex = 0;
    std::vector<const StoryEdge*> brokenEdges;
    for (const StoryEdge& edge : graph.edges)
        if (edge.to == 0)
            brokenEdges.push_back(&edge);
    for (const map::MapBox& box : g.boxes) {
        QRectF rect(box.center.x - box.width / 2, box.center.y - box.height / 2, box.width, box.height);
        QString label;
        QPen pen(Qt::black);
        QBrush fill(Qt::white);
        if (box.page == 0) {
            const StoryEdge* edge = brokenEdges[brokenIndex++];
            label = edge->jump.target.empty() ? QStringLiteral(u"(なし)") : toQString(edge->jump.target);
            pen = QPen(Broken, 1, Qt::DashLine);
            fill = Qt::NoBrush;
        } else {
            const StoryNode& node = graph.nodes[box.page - 1];
            label = boxLabel(node);
            if (!node.reachable) {
                fill = Unreached;
                pen = QPen(Qt::gray);
            }
        }
        auto* item = scene->addRect(rect, pen, fill);
        item->setToolTip(label);
        // Every box in the same size of type: a label too long for its box
        // is cut with "…" (the tooltip has it whole) instead of shrunk.
        QFont font = scene->font();
        font.setPixelSize(11);
        const QString shown = QFontMetrics(font).elidedText(label, Qt::ElideRight, static_cast<int>(box.width - 4));
        auto* text = new QGraphicsSimpleTextItem(shown, item);
        text->setBrush(box.page != 0 && !graph.nodes[box.page - 1].reachable ? QColor(Qt::gray) : pen.color());
        text->setFont(font);
        text->setPos(rect.center() - QPointF(text->boundingRect().width() / 2, text->boundingRect().height() / 2));
        if (box.page != 0) {
            boxes_.push_back(item);
            reachable_.push_back(graph.nodes[box.page - 1].reachable);
        }
    }
    scene->setSceneRect(QRectF(0, 0, g.width, g.height).adjusted(-10, -10, 10, 10));
    applyGrey();
}

void StoryMapView::showCurrentPage()
{
    const int page = document_.scenario().currentPage;
    if (highlighted_ >= 1 && highlighted_ <= static_cast<int>(boxes_.size())) {
        const bool reached = reachable_[highlighted_ - 1];
        boxes_[highlighted_ - 1]->setPen(reached ? QPen(Qt::black) : QPen(Qt::gray));
        boxes_[highlighted_ - 1]->setBrush(reached ? QBrush(Qt::white) : QBrush(Unreached));
    }
    highlighted_ = 0;
    if (page < 1 || page > static_cast<int>(boxes_.size()))
        return;
    QGraphicsRectItem* box = boxes_[page - 1];
    box->setPen(QPen(CurrentPen, 3));
    box->setBrush(CurrentFill);
    highlighted_ = page;
    canvas_->ensureVisible(box, 40, 40);
}

void StoryMapView::greyPages(const std::vector<int>& pages)
{
    greyed_ = pages;
    greyedFor_ = document_.scenarioData();
    applyGrey();
}

void StoryMapView::applyGrey()
{
    if (greyed_.empty() || !hasLayout_)
        return;
    if (laidOut_.entries != greyedFor_.entries || laidOut_.texts != greyedFor_.texts) {
        greyed_.clear();   // edited since the search
        return;
    }
    for (int page : greyed_) {
        if (page < 1 || page > static_cast<int>(boxes_.size()))
            continue;
        reachable_[page - 1] = false;
        if (page == highlighted_)
            continue;   // keeps the current page's highlight; it is grey once left
        boxes_[page - 1]->setPen(QPen(Qt::gray));
        boxes_[page - 1]->setBrush(Unreached);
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
    if (!layout_)
        return;
    const int page = layout_->geometry().pageAt({scenePos.x(), scenePos.y()});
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
    if (!map::mapFormatForPath(std::filesystem::path(toU16(path))))
        path += QStringLiteral(".svg");
    std::string error;
    if (!map::exportStoryMap(document_.scenarioData(), document_.scenario().currentPage,
                             std::filesystem::path(toU16(path)), &error))
        services_.showMessage(this, QStringLiteral(u"ストーリーマップを書き出せませんでした。\r\n") + toQString(fromUtf8(error)),
                              QStringLiteral(u"書き出し"), true);
}

namespace {

QMenu* toolsMenu(MainWindow& window)
{
    for (QAction* action : window.menuBar()->actions())
        if (action->menu() && action->menu()->objectName() == QStringLiteral("mnutools"))
            return action->menu();
    auto* menu = new QMenu(QStringLiteral(u"ツール(&T)"), &window);
    menu->setObjectName(QStringLiteral("mnutools"));
    window.insertMenuBeforeHelp(menu);
    return menu;
}

QAction* dockItem(QMenu* menu, QDockWidget* dock, const QString& caption, const QString& name)
{
    QAction* action = dock->toggleViewAction();
    action->setText(caption);
    action->setObjectName(name);
    menu->addAction(action);
    return action;
}

} // namespace

void StoryMapView::install(MainWindow& window, Document& document, UiServices& services, Runner runner,
                           QPlainTextEdit& editor, QListWidget& pageList)
{
    auto* mapView = new StoryMapView(document, services, runner, &window);
    auto* whereFrom = new WhereFromPanel(document, runner, &window);
    window.addDockWidget(Qt::RightDockWidgetArea, mapView);
    window.addDockWidget(Qt::RightDockWidgetArea, whereFrom);
    mapView->hide();
    whereFrom->hide();
    DockRoom& room = DockRoom::of(window);
    room.watch(mapView);
    room.watch(whereFrom);
    auto* restructuring = new RestructureCommands(&window, document, services, runner);
    restructuring->registerStates(window.actionStates());
    restructuring->setProblemsShower([&window] { window.tools().showProblems(); });
    restructuring->followHistory(window.history());

    QMenu* menu = toolsMenu(window);
    if (!menu->isEmpty())
        menu->addSeparator()->setObjectName(QStringLiteral("toolsStoryBar1"));
    dockItem(menu, mapView, QStringLiteral(u"ストーリーマップ(&M)"), QStringLiteral("toolsStoryMap"));
    auto* exportItem = menu->addAction(QStringLiteral(u"ストーリーマップの書き出し(&X)..."));
    exportItem->setObjectName(QStringLiteral("toolsExportMap"));
    connect(exportItem, &QAction::triggered, mapView, &StoryMapView::exportMap);
    dockItem(menu, whereFrom, QStringLiteral(u"参照元の一覧(&L)"), QStringLiteral("toolsWhereFrom"));
    menu->addSeparator()->setObjectName(QStringLiteral("toolsStoryBar2"));
    restructuring->addTo(menu);
    restructuring->addAsContextMenu(&pageList);

    auto follow = [mapView, whereFrom] {
        if (mapView->isVisible())
            mapView->scheduleRefresh();
        if (whereFrom->isVisible())
            whereFrom->scheduleRefresh();
    };
    connect(&editor, &QPlainTextEdit::textChanged, mapView, follow);
    QAbstractItemModel* model = pageList.model();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, mapView, follow);
    connect(model, &QAbstractItemModel::dataChanged, mapView, follow);
    connect(whereFrom, &QDockWidget::visibilityChanged, whereFrom, [whereFrom](bool visible) {
        if (visible)
            whereFrom->refresh();
    });
}

} // namespace velmora
