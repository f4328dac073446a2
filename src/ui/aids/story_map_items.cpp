/*
 * Turns a laid-out story map into graphics items and later takes them down again in small steps.
 * Curves and boxes become children of a layer, so adding or deleting the layer carries them along.
 * The layout supplies positions and indexes, while the graph supplies texts and states, so both
 * must belong to the same map. Layout coordinates are used directly as item coordinates, which
 * holds as long as layers and boxes stay at position 0,0.
 */
#include "ui/aids/story_map_items.h"

#include <QFontMetrics>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QTimer>
#include <functional>
#include <memory>

#include "ui/app/qt_text.h"

namespace velmora {
namespace {

// Page 3 with a heading reads "3: heading", with its first line below; parts that are empty are
// left out with their separators.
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
    // The first point is the start, then each three points make one cubic piece: 7 points give
    // pieces at i = 1 and 4. Leftover points short of a full piece are ignored.
    for (std::size_t i = 1; i + 2 < curve.points.size(); i += 3)
        path.cubicTo(scenePoint(curve.points[i]), scenePoint(curve.points[i + 1]), scenePoint(curve.points[i + 2]));
    return path;
}

// An arrowhead from the curve's end to its tip.
QPolygonF arrowHead(QPointF from, QPointF tip)
{
    // Runs from the tip backwards, because setLength and setAngle keep the first point: both sides
    // swing 25 degrees about the tip. Points that nearly coincide give no direction, hence no
    // head.
    QLineF line(tip, from);
    if (line.length() < 0.01)
        return {};
    line.setLength(7);
    QLineF left = line, right = line;
    left.setAngle(line.angle() + 25);
    right.setAngle(line.angle() - 25);
    return QPolygonF({tip, left.p2(), right.p2()});
}

class MapLayer : public QGraphicsItem {
public:
    // The layer exists to hold children, which have their own bounds; the flag tells the scene not
    // to paint the layer itself.
    MapLayer() { setFlag(ItemHasNoContents); }
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

} // namespace

QGraphicsItem* newMapLayer() { return new MapLayer; }

void addMapCurve(QGraphicsItem* layer, const map::MapCurve& curve, const StoryGraph& graph)
{
    const StoryEdge& edge = graph.edges[curve.edge];
    // A hairline (one pixel at any zoom): the bounds of a wider curve are
    // found by stroking its path, which took three times as long as making it.
    QPen pen(edge.broken() ? MapBroken : QColor(Qt::black), 0);
    if (edge.jump.conditional)
        pen.setStyle(Qt::DashLine);
    auto* path = new QGraphicsPathItem(curvePath(curve), layer);
    path->setPen(pen);
    if (curve.arrowTip && !curve.points.empty()) {
        auto* head = new QGraphicsPolygonItem(arrowHead(scenePoint(curve.points.back()), scenePoint(*curve.arrowTip)), layer);
        head->setPen(QPen(pen.color(), 0));
        head->setBrush(pen.color());
    }
    if (curve.labelAt) {
        auto* key = new QGraphicsSimpleTextItem(toQString(edge.jump.key), layer);
        key->setBrush(pen.color());
        // Shifts the text by half its size, so that labelAt is its centre, not its top left
        // corner.
        key->setPos(scenePoint(*curve.labelAt) - key->boundingRect().center());
    }
}

QGraphicsRectItem* addMapBox(QGraphicsItem* layer, const map::MapBox& box, const StoryGraph& graph,
                             const StoryEdge* broken, const QFont& font)
{
    // The layout gives centres, the rectangle needs its corner: centre 100 and width 80 start at
    // 60.
    const QRectF rect(box.center.x - box.width / 2, box.center.y - box.height / 2, box.width, box.height);
    QString label;
    QPen pen(Qt::black);
    QBrush fill(Qt::white);
    bool unreached = false;
    if (box.page == 0) {
        label = !broken || broken->jump.target.empty() ? QStringLiteral(u"(なし)") : toQString(broken->jump.target);
        pen = QPen(MapBroken, 1, Qt::DashLine);
        fill = Qt::NoBrush;
    } else {
        // Pages count from 1 and nodes from 0; page 0 was handled above, so the index cannot go
        // below 0.
        const StoryNode& node = graph.nodes[box.page - 1];
        label = boxLabel(node);
        unreached = !node.reachable;
        if (unreached) {
            fill = MapUnreached;
            pen = QPen(Qt::gray);
        }
    }
    auto* item = new QGraphicsRectItem(rect, layer);
    item->setPen(pen);
    item->setBrush(fill);
    item->setToolTip(label);
    // Every box in the same size of type: a label too long for its box
    // is cut with "…" (the tooltip has it whole) instead of shrunk.
    const QString shown = QFontMetrics(font).elidedText(label, Qt::ElideRight, static_cast<int>(box.width - 4));
    auto* text = new QGraphicsSimpleTextItem(shown, item);
    text->setBrush(unreached ? QColor(Qt::gray) : pen.color());
    text->setFont(font);
    text->setPos(rect.center() - QPointF(text->boundingRect().width() / 2, text->boundingRect().height() / 2));
    return item;
}

void retireMapScene(QGraphicsScene* scene, std::vector<QGraphicsItem*> layers)
{
    // Without a parent, the scene is not deleted whole along with its former owner while layers
    // remain.
    scene->setParent(nullptr);
    auto left = std::make_shared<std::vector<QGraphicsItem*>>(std::move(layers));
    // Each call deletes one layer and schedules the next; three layers take three turns, and a
    // fourth deletes the scene. The function holds itself weakly, as a strong pointer would be a
    // cycle that is never freed.
    auto takeOne = std::make_shared<std::function<void()>>();
    *takeOne = [scene, left, weak = std::weak_ptr<std::function<void()>>(takeOne)] {
        if (left->empty()) {
            scene->deleteLater();
            return;
        }
        // Takes the layer's children with it and removes it from the scene, so the caller must not
        // use or delete the layers after handing them over.
        delete left->back();
        left->pop_back();
        if (auto next = weak.lock())
            QTimer::singleShot(0, scene, [next] { (*next)(); });
    };
    // The function keeps itself alive through the timers' copies of it.
    QTimer::singleShot(0, scene, [takeOne] { (*takeOne)(); });
}

} // namespace velmora
