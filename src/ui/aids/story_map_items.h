#pragma once
// The items of the story map's scene: a box per page (and per broken
// target), an arrow per jump with its key, in the colours the map uses; and
// the layers that hold them. A map goes into its scene a layer at a time,
// so that a scene holds a few hundred top-level items however large the map.
#include <QColor>
#include <QFont>
#include <vector>

#include "core/story/story_graph.h"
#include "map/map_layout.h"

class QGraphicsItem;
class QGraphicsRectItem;
class QGraphicsScene;

namespace velmora {

inline const QColor MapBroken(0xd0, 0x00, 0x00);
inline const QColor MapUnreached(0xe4, 0xe4, 0xe4);
inline const QColor MapCurrentFill(0xff, 0xf2, 0xa8);
inline const QColor MapCurrentPen(0xc0, 0x70, 0x00);

// An empty item that draws nothing; the caller adds it to a scene and owns it there.
QGraphicsItem* newMapLayer();
// The arrow of curve (its path, arrowhead and key) as children of layer.
void addMapCurve(QGraphicsItem* layer, const map::MapCurve& curve, const StoryGraph& graph);
// The box of box as a child of layer, its label in font (cut with "…" to the
// box, whole in the tooltip). broken is the jump of a broken target's box
// (box.page 0), else null.
QGraphicsRectItem* addMapBox(QGraphicsItem* layer, const map::MapBox& box, const StoryGraph& graph,
                             const StoryEdge* broken, const QFont& font);
// Deletes a scene no longer shown one of its layers per turn of the event
// loop (deleting a large map at once would hold the window up as long as
// putting it in did). Takes the scene from its parent; layers are its
// top-level items.
void retireMapScene(QGraphicsScene* scene, std::vector<QGraphicsItem*> layers);

} // namespace velmora
