#include "map/map_dot.h"

#include "map/map_elements.h"

namespace velmora::map {
namespace {

// A DOT quoted string: only the double quote needs its escape; backslashes
// already stand as Graphviz expects them in label values.
std::string quoted(const std::string& value)
{
    std::string out = "\"";
    for (char c : value) {
        if (c == '"')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string attributeList(const Attributes& attributes)
{
    std::string out;
    for (const auto& [name, value] : attributes)
        out += (out.empty() ? "" : ", ") + name + "=" + quoted(value);
    return "[" + out + "]";
}

} // namespace

std::string storyMapDot(const StoryGraph& graph, int currentPage)
{
    const MapElements m = buildMapElements(graph, currentPage);
    std::string out = "digraph story {\n";
    out += "  graph " + attributeList(m.graph) + ";\n";
    out += "  node " + attributeList(m.nodeDefaults) + ";\n";
    out += "  edge " + attributeList(m.edgeDefaults) + ";\n";
    for (const MapNode& node : m.nodes)
        out += "  " + node.id + " " + attributeList(node.attributes) + ";\n";
    for (const MapEdge& edge : m.edges)
        out += "  " + edge.tail + " -> " + edge.head + " " + attributeList(edge.attributes) + ";\n";
    return out + "}\n";
}

} // namespace velmora::map
