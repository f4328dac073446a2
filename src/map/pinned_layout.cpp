/*
 * Handles pinned positions: the Graphviz attributes that fix boxes and curves, kept in lists
 * parallel to those of MapElements. One part writes them as tab-separated lines and reads them
 * back with checks; the other gives a straight curve to edges that have none. The straight curves
 * are worked out from box positions and sizes, so the nodes must be placed before they are drawn.
 */
#include "map/pinned_layout.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <string_view>

namespace velmora::map {
namespace {

// "n" or "e", the index, then name=value fields, all separated by tabs:
// values are numbers, commas, semicolons and spaces.
void writeItem(std::string& out, char kind, std::size_t index, const Attributes& attributes)
{
    // Nothing is escaped, so a tab or line break inside a value would split the field or the line
    // on reading.
    out += kind;
    out += '\t';
    out += std::to_string(index);
    for (const auto& [name, value] : attributes) {
        out += '\t';
        out += name;
        out += '=';
        out += value;
    }
    out += '\n';
}

bool readItem(std::string_view line, std::vector<Attributes>& items)
{
    // The search starts after the kind and its tab; the caller has checked that the line is longer
    // than that. In "n\t3\twidth=0.5" the next tab is at position 3, the number is "3" and the
    // field goes to items[3].
    std::size_t tab = line.find('\t', 2);
    std::string_view number = line.substr(2, tab == std::string_view::npos ? std::string_view::npos : tab - 2);
    std::size_t index = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
    // The number must parse to its last character and lie inside the list, because it is used as
    // an index below.
    if (ec != std::errc() || end != number.data() + number.size() || index >= items.size())
        return false;
    while (tab != std::string_view::npos) {
        const std::size_t next = line.find('\t', tab + 1);
        const std::string_view field = line.substr(tab + 1, next == std::string_view::npos ? std::string_view::npos : next - tab - 1);
        // Splits at the first equals sign, so a value may contain further ones.
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos)
            return false;
        items[index].emplace_back(std::string(field.substr(0, equals)), std::string(field.substr(equals + 1)));
        tab = next;
    }
    return true;
}

const std::string* attribute(const Attributes& attributes, std::string_view name)
{
    for (const auto& [key, value] : attributes)
        if (key == name)
            return &value;
    return nullptr;
}

bool readPoint(const std::string* text, double& x, double& y)
{
    // Null text gives false, so the result of attribute() can be passed in directly.
    return text && std::sscanf(text->c_str(), "%lf,%lf", &x, &y) == 2;
}

} // namespace

void drawRemainingStraight(const MapElements& m, PinnedLayout& layout)
{
    constexpr double ArrowLength = 7;   // 10 pt at arrowsize 0.7
    // The keys are views into the ids of m, so m must not change while the map is in use.
    std::unordered_map<std::string_view, std::size_t> nodeIndex;
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
        nodeIndex.emplace(m.nodes[i].id, i);
    struct Box {
        double x, y, halfWidth, halfHeight;
    };
    auto boxOf = [&](const std::string& id, Box& box) {
        auto it = nodeIndex.find(id);
        if (it == nodeIndex.end())
            return false;
        const Attributes& a = layout.nodes[it->second];
        double w = 0, h = 0;
        // Without a position and size there is nothing to draw to, and the edge is left without a
        // curve.
        if (!readPoint(attribute(a, "pos"), box.x, box.y) || !attribute(a, "width") || !attribute(a, "height"))
            return false;
        w = std::atof(attribute(a, "width")->c_str());
        h = std::atof(attribute(a, "height")->c_str());
        // From a full size in inches to half of it in points: a width of 0.5 gives 18.
        box.halfWidth = w * 36;
        box.halfHeight = h * 36;
        return true;
    };
    // Where the line from the box's centre along (dx, dy) leaves the box.
    auto exitOf = [](const Box& b, double dx, double dy) {
        const double tx = dx != 0 ? b.halfWidth / std::abs(dx) : 1e300;
        const double ty = dy != 0 ? b.halfHeight / std::abs(dy) : 1e300;
        const double t = std::min({tx, ty, 1.0});
        return std::pair<double, double>{b.x + dx * t, b.y + dy * t};
    };
    char text[160];
    for (std::size_t i = 0; i < m.edges.size(); ++i) {
        const MapEdge& e = m.edges[i];
        // Curves that came with the placement are kept.
        if (attribute(layout.edges[i], "pos"))
            continue;
        Box tail{}, head{};
        if (!boxOf(e.tail, tail) || !boxOf(e.head, head))
            continue;
        const double dx = head.x - tail.x, dy = head.y - tail.y;
        const double length = std::hypot(dx, dy);
        // This also keeps the divisions by length below away from zero.
        if (length < 1)
            continue;   // a page to itself: Graphviz draws the loop
        const auto [x0, y0] = exitOf(tail, dx / length, dy / length);
        const auto [tipX, tipY] = exitOf(head, -dx / length, -dy / length);
        // The line stops 7 points before the tip, where the arrowhead goes.
        const double x1 = tipX - dx / length * ArrowLength, y1 = tipY - dy / length * ArrowLength;
        std::snprintf(text, sizeof text, "e,%.2f,%.2f %.2f,%.2f %.2f,%.2f %.2f,%.2f %.2f,%.2f", tipX, tipY, x0, y0,
                      x0 + (x1 - x0) / 3, y0 + (y1 - y0) / 3, x0 + 2 * (x1 - x0) / 3, y0 + 2 * (y1 - y0) / 3, x1, y1);
        layout.edges[i].emplace_back("pos", text);
        // The label goes 6 points right of the line's middle, and only if the edge has a label and
        // no position for it yet.
        if (attribute(e.attributes, "label") && !attribute(layout.edges[i], "lp")) {
            std::snprintf(text, sizeof text, "%.2f,%.2f", (x0 + tipX) / 2 + 6, (y0 + tipY) / 2);
            layout.edges[i].emplace_back("lp", text);
        }
    }
}

std::string pinnedLayoutText(const PinnedLayout& layout)
{
    std::string out = "b\t" + layout.boundingBox + "\n";
    // A node gets a line even without attributes, an edge only with some. The reader sizes both
    // lists beforehand, so a skipped edge comes back as an empty entry.
    for (std::size_t i = 0; i < layout.nodes.size(); ++i)
        writeItem(out, 'n', i, layout.nodes[i]);
    for (std::size_t i = 0; i < layout.edges.size(); ++i)
        if (!layout.edges[i].empty())
            writeItem(out, 'e', i, layout.edges[i]);
    return out + "end\n";
}

bool readPinnedLayout(const std::string& text, std::size_t nodes, std::size_t edges, PinnedLayout& layout)
{
    // Old content is dropped at once, and a false return can leave the layout partly filled, so it
    // must not be used then. The counts have to be those of the map the text was written for.
    layout = PinnedLayout{};
    layout.nodes.resize(nodes);
    layout.edges.resize(edges);
    bool ended = false;
    std::string_view rest(text);
    while (!rest.empty() && !ended) {
        const std::size_t eol = rest.find('\n');
        // Each line ends in a line break, so one without it was cut off.
        if (eol == std::string_view::npos)
            return false;
        const std::string_view line = rest.substr(0, eol);
        rest.remove_prefix(eol + 1);
        // Reading stops here; text after this line is ignored.
        if (line == "end")
            ended = true;
        else if (line.size() > 2 && line[0] == 'b' && line[1] == '\t')
            layout.boundingBox = std::string(line.substr(2));
        else if (line.size() > 2 && line[1] == '\t' && (line[0] == 'n' || line[0] == 'e')) {
            if (!readItem(line, line[0] == 'n' ? layout.nodes : layout.edges))
                return false;
        } else
            return false;
    }
    // A text cut off between two lines still parses line by line; only the absent "end" gives it
    // away.
    return ended && !layout.boundingBox.empty();
}

} // namespace velmora::map
