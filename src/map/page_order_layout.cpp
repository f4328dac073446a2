/*
 * Places a map by direct calculation, with edges as ready-made Bézier strings in Graphviz's pos
 * syntax. A first sweep finds the column width and the room that backward arcs need on the left;
 * with these fixed, a second sweep writes boxes and curves and tracks how far right to extend the
 * bounding box. Results use the same indices as MapElements. Coordinates are points with y growing
 * upwards, while box sizes are written in inches.
 */
#include "map/page_order_layout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "map/graphviz_support.h"

namespace velmora::map {
namespace {

constexpr double Margin = 8;
constexpr double BoxHeight = 36;       // two lines of 11 pt
constexpr double Step = BoxHeight + 18;
constexpr double ArrowLength = 7;      // 10 pt at arrowsize 0.7
constexpr double BrokenGap = 24;

// The width of a label at 11 pt, estimated from its UTF-8: a wide character
// (three or four bytes) is 11 pt, any other about 6.5.
double labelWidth(std::string_view label)
{
    // The widest line counts, plus 16 points of padding: "地図" gives 2 * 11 + 16 = 38.
    double widest = 0, line = 0;
    for (std::size_t i = 0; i < label.size();) {
        const unsigned char c = static_cast<unsigned char>(label[i]);
        if (c == '\\' && i + 1 < label.size() && label[i + 1] == 'n') {
            widest = std::max(widest, line);
            line = 0;
            i += 2;
            continue;
        }
        // The first byte of a UTF-8 character tells its length, so the bytes after it are skipped
        // and not measured.
        const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        line += length >= 3 ? 11 : 6.5;
        i += length;
    }
    return std::max(widest, line) + 16;
}

std::string labelOf(const MapNode& node)
{
    for (const auto& [name, value] : node.attributes)
        if (name == "label")
            return value;
    return {};
}

std::string point(double x, double y) { return pointNumber(x) + "," + pointNumber(y); }

// A cubic Bézier from (x0, y0) to (x1, y1) with both control points at
// xControl, ending in an arrowhead whose tip is (tipX, tipY).
std::string arc(double x0, double y0, double xControl, double x1, double y1, double tipX, double tipY)
{
    // The pos syntax puts "e," and the tip before the curve. The curve itself ends at (x1, y1),
    // short of the tip, which leaves room for the arrowhead.
    return "e," + point(tipX, tipY) + " " + point(x0, y0) + " " + point(xControl, y0) + " " + point(xControl, y1) +
           " " + point(x1, y1);
}

std::string straight(double x0, double y0, double x1, double y1, double tipX, double tipY)
{
    // Control points at one and two thirds of the way keep the cubic a straight line.
    return "e," + point(tipX, tipY) + " " + point(x0, y0) + " " + point(x0 + (x1 - x0) / 3, y0 + (y1 - y0) / 3) +
           " " + point(x0 + 2 * (x1 - x0) / 3, y0 + 2 * (y1 - y0) / 3) + " " + point(x1, y1);
}

// Logarithmic, so that long jumps stay apart without making the map very wide: a span of 1 gives
// 52, 3 gives 80 and 7 gives 108.
double bulge(int span) { return std::min(600.0, 24 + 28 * std::log2(1.0 + std::abs(span))); }

} // namespace

PinnedLayout pageOrderLayout(const MapElements& m, const StoryGraph& graph)
{
    const int pages = graph.pageCount();
    PinnedLayout pinned;
    pinned.nodes.resize(m.nodes.size());
    pinned.edges.resize(m.edges.size());
    double width = 60;
    double leftBulge = 0;
    for (const MapNode& node : m.nodes)
        if (node.page != 0)
            width = std::max(width, std::min(300.0, labelWidth(labelOf(node))));
    for (const StoryEdge& edge : graph.edges)
        if (edge.to != 0 && edge.to < edge.from)
            leftBulge = std::max(leftBulge, bulge(edge.from - edge.to));
    // Shifted right by the widest backward arc. If that goes from page 4 to page 1 (80) and the
    // boxes are 60 wide, centre is 118, left is 88 and the arc's control point is at 8, just on
    // the margin.
    const double centre = Margin + leftBulge + width / 2;
    const double left = centre - width / 2, right = centre + width / 2;
    // With 3 pages top is 170 and the box centres lie at 152, 98 and 44.
    const double top = Margin + pages * Step;
    auto yOf = [top](int page) { return top - (page - 1) * Step - BoxHeight / 2; };
    double rightmost = right;
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
        if (m.nodes[i].page != 0)
            pinned.nodes[i] = {{"pos", point(centre, yOf(m.nodes[i].page))}, {"width", pointNumber(width / 72)},
                               {"height", pointNumber(BoxHeight / 72)}};
    // The broken targets stand right of their page, one after another.
    std::vector<double> brokenRight(static_cast<std::size_t>(pages) + 1, right);
    std::size_t node = static_cast<std::size_t>(pages);
    for (std::size_t i = 0; i < m.edges.size(); ++i) {
        const StoryEdge& edge = graph.edges[m.edges[i].edge];
        const double y0 = yOf(edge.from);
        std::string pos;
        std::string label;
        if (edge.to == 0) {
            // The cursor only moves forward, which keeps the loop linear but relies on broken
            // targets standing after the pages and in the order of their edges.
            while (node < m.nodes.size() && m.nodes[node].id != m.edges[i].head)
                ++node;
            const double boxWidth = std::min(200.0, labelWidth(node < m.nodes.size() ? labelOf(m.nodes[node]) : ""));
            // A page's second broken target starts from the right side of the first, so its arrow
            // leaves that box and not the page.
            const double x0 = brokenRight[edge.from];
            const double boxLeft = x0 + BrokenGap;
            if (node < m.nodes.size())
                pinned.nodes[node] = {{"pos", point(boxLeft + boxWidth / 2, y0)}, {"width", pointNumber(boxWidth / 72)},
                                      {"height", pointNumber(24.0 / 72)}};
            brokenRight[edge.from] = boxLeft + boxWidth;
            rightmost = std::max(rightmost, brokenRight[edge.from]);
            pos = straight(x0, y0, boxLeft - ArrowLength, y0, boxLeft, y0);
            label = point(x0 + BrokenGap / 2, y0 + 7);
        } else if (edge.to == edge.from + 1) {
            // From page 1 to page 2 of 3, the line runs from 134 down to 123 and the tip touches
            // the next box at 116.
            const double y1 = yOf(edge.to) + BoxHeight / 2;
            pos = straight(centre, y0 - BoxHeight / 2, centre, y1 + ArrowLength, centre, y1);
            label = point(centre + 8, (y0 - BoxHeight / 2 + y1) / 2);
        } else if (edge.to == edge.from) {
            pos = arc(right, y0 + 8, right + 30, right + ArrowLength, y0 - 8, right, y0 - 8);
            label = point(right + 26, y0);
        } else {
            const bool down = edge.to > edge.from;
            const double y1 = yOf(edge.to);
            const double side = down ? right : left;
            const double out = down ? 1 : -1;
            const double control = side + out * bulge(edge.to - edge.from);
            pos = arc(side, y0, control, side + out * ArrowLength, y1, side, y1);
            // With both control points at one x, the middle of the curve reaches about three
            // quarters of the way there, and the label goes at that point.
            label = point(side + out * bulge(edge.to - edge.from) * 0.75, (y0 + y1) / 2);
            if (down)
                rightmost = std::max(rightmost, control);
        }
        pinned.edges[i].emplace_back("pos", pos);
        if (!edge.jump.key.empty())
            pinned.edges[i].emplace_back("lp", label);
    }
    pinned.boundingBox = point(0, 0) + "," + point(rightmost + Margin, top + Margin);
    return pinned;
}

} // namespace velmora::map
