#include "core/story/story_graph.h"

#include <algorithm>

#include "core/grammar/command_line.h"
#include "core/grammar/command_markup.h"
#include "core/text/page_line_reader.h"

namespace velmora {
namespace {

constexpr int LargestPage = 32767;

// Follows the condition lines of a page: a start opens (or replaces) the
// condition, an end closes it.
void trackCondition(std::u16string_view line, bool& open)
{
    const auto kind = classifyLine(line);
    if (kind == CommandKind::ConditionEnd)
        open = false;
    else if (kind == CommandKind::ConditionStart)
        open = true;
}

// The target as the translator cuts it: up to the first "*" after its start,
// empty (at the start, or at the line end when the line stops before it)
// when no "*" follows.
bool readJump(std::u16string_view line, std::size_t lineBegin, JumpLine& jump)
{
    const auto kind = classifyLine(line);
    if (kind != CommandKind::PageMove && kind != CommandKind::ChoiceBranch)
        return false;
    const auto command = cutCommandLine(line, kind);
    jump.kind = kind == CommandKind::PageMove ? JumpKind::PageMove : JumpKind::ChoiceBranch;
    if (kind == CommandKind::ChoiceBranch)
        jump.key = std::u16string(command[Field::Key]);
    const auto& target = command.span(Field::Target);
    jump.targetBegin = lineBegin + std::min(target.offset, line.size());
    jump.targetEnd = jump.targetBegin + target.length;
    jump.target = std::u16string(command[Field::Target]);
    return true;
}

std::u16string firstTextLine(std::u16string_view text)
{
    PageLineReader lines(text);
    for (std::u16string_view line; lines.next(line);)
        if (!line.empty() && !markup::isCommandLine(line))
            return std::u16string(line);
    return {};
}

void markReachable(StoryGraph& graph)
{
    std::vector<std::vector<int>> outgoing(graph.nodes.size());
    for (const StoryEdge& edge : graph.edges)
        if (edge.to != 0)
            outgoing[edge.from - 1].push_back(edge.to);
    std::vector<int> stack{1};
    graph.nodes[0].reachable = true;
    while (!stack.empty()) {
        int page = stack.back();
        stack.pop_back();
        for (int to : outgoing[page - 1]) {
            if (!graph.nodes[to - 1].reachable) {
                graph.nodes[to - 1].reachable = true;
                stack.push_back(to);
            }
        }
    }
}

} // namespace

std::vector<JumpLine> scanJumps(std::u16string_view text)
{
    std::vector<JumpLine> jumps;
    bool conditionOpen = false;
    PageLineReader lines(text);
    std::u16string_view line;
    for (int lineNumber = 1; lines.next(line); ++lineNumber) {
        const std::size_t begin = lineOffset(text, line);
        JumpLine jump;
        if (readJump(line, begin, jump)) {
            jump.line = lineNumber;
            jump.lineBegin = begin;
            jump.conditional = conditionOpen;
            jumps.push_back(std::move(jump));
        }
        trackCondition(line, conditionOpen);
    }
    return jumps;
}

int targetPageNumber(std::u16string_view target)
{
    if (target.empty() || target.size() > 5 || target[0] == u'0')
        return 0;
    int value = 0;
    for (char16_t c : target) {
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + (c - u'0');
    }
    return value;
}

std::u16string entryHeading(std::u16string_view entry)
{
    std::size_t colon = 5;   // position 6, from 1
    for (std::size_t at = 1; at <= 4; ++at) {
        if (at < entry.size() && entry[at] == u':') {
            colon = at;
            break;
        }
    }
    return colon + 1 < entry.size() ? std::u16string(entry.substr(colon + 1)) : std::u16string();
}

std::vector<const StoryEdge*> StoryGraph::whereFrom(int page) const
{
    std::vector<const StoryEdge*> result;
    if (page < 1 || page > pageCount())
        return result;
    for (int index : incoming[page - 1])
        result.push_back(&edges[index]);
    return result;
}

StoryGraph buildStoryGraph(const ScenarioData& data)
{
    StoryGraph graph;
    const int count = static_cast<int>(data.texts.size());
    graph.nodes.resize(count);
    graph.incoming.resize(count);
    for (int page = 1; page <= count; ++page) {
        StoryNode& node = graph.nodes[page - 1];
        node.page = page;
        if (page - 1 < static_cast<int>(data.entries.size()))
            node.heading = entryHeading(data.entries[page - 1]);
        node.firstLine = firstTextLine(data.texts[page - 1]);
        for (JumpLine& jump : scanJumps(data.texts[page - 1])) {
            StoryEdge edge;
            edge.from = page;
            int target = targetPageNumber(jump.target);
            if (target >= 1 && target <= count && target <= LargestPage) {
                edge.to = target;
                edge.state = JumpTarget::Page;
                graph.incoming[target - 1].push_back(static_cast<int>(graph.edges.size()));
            } else if (target != 0) {
                edge.state = JumpTarget::Missing;
            } else {
                edge.state = jump.target == u"?" ? JumpTarget::Unset : JumpTarget::Other;
            }
            edge.jump = std::move(jump);
            graph.edges.push_back(std::move(edge));
        }
    }
    if (count > 0)
        markReachable(graph);
    return graph;
}

} // namespace velmora
