/*
 * Turns the recorded steps of a search into the shortest and longest reading way to each ending.
 * addStep and addEnding only append edges; solve does the work on that list and changes nothing,
 * so it can be called again after more steps. It groups the edges by the state they leave, runs
 * Dijkstra for the shortest ways, then splits the graph into strongly connected parts and sums
 * over them for the longest. Both results remember just the edge used to arrive, and the key
 * sequences are recovered by walking back from the ending.
 */
#include "player/route_reading.h"

#include <algorithm>
#include <limits>
#include <queue>

namespace velmora::player {

namespace {

// A way's length: characters first, then slow-text time.
struct Length {
    // The defaulted comparison goes member by member, so their order matters: 10 characters with
    // 900 ms is shorter than 11 characters with 0 ms.
    std::int64_t characters = 0, slowMs = 0;
    auto operator<=>(const Length&) const = default;
    Length operator+(const Length& o) const { return {characters + o.characters, slowMs + o.slowMs}; }
};

// kNone stands for "not reached" when minimising and must not be added to, as that would overflow.
// kBelowAll does the same when maximising; real lengths are never negative.
constexpr Length kNone{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max()};
constexpr Length kBelowAll{-1, -1};

std::string keyWord(int key) { return key == 0 ? "SPACE" : std::to_string(key); }

} // namespace

void ReadingGraph::addStep(std::uint32_t from, int key, std::uint32_t to, std::int64_t characters, std::int64_t slowMs)
{
    // Figures are held to the range of 32 bits, which keeps an edge small and rules out the
    // negative lengths Dijkstra cannot handle. The key is cut to 8 bits, so it must lie in 0 to
    // 255.
    auto clamp = [](std::int64_t n) { return static_cast<std::uint32_t>(std::clamp<std::int64_t>(n, 0, 0xFFFFFFFF)); };
    edges_.push_back(Edge{from, to, clamp(characters), clamp(slowMs), static_cast<std::uint8_t>(key), false});
}

void ReadingGraph::addEnding(std::uint32_t from, int key, int ending, std::int64_t characters, std::int64_t slowMs)
{
    addStep(from, key, static_cast<std::uint32_t>(ending), characters, slowMs);
    edges_.back().ending = true;
}

// State numbers must be below states and ending numbers below endings, since they index the tables
// directly.
std::vector<EndingReading> ReadingGraph::solve(std::size_t states, std::size_t endings) const
{
    // Nodes: the stored states, then the start.
    const auto n = static_cast<std::uint32_t>(states + 1);
    // The start gets the number after the last state: with 3 states it is node 3 of 4. No step
    // leads to it, so only `from` has to go through node().
    const std::uint32_t start = n - 1;
    auto node = [&](std::uint32_t id) { return id == kStart ? start : id; };
    auto length = [](const Edge& e) { return Length{e.characters, e.slowMs}; };

    // The steps between states, by the state they leave.
    std::vector<std::uint32_t> first(n + 1, 0), out;
    // Counts go one slot late, so that the running sum turns them into offsets: two steps from
    // node 0 and one from node 1 give 0, 2, 1, then 0, 2, 3. The steps of u are out[first[u]] up
    // to, not including, out[first[u + 1]].
    for (const Edge& e : edges_)
        if (!e.ending)
            ++first[node(e.from) + 1];
    for (std::uint32_t k = 0; k < n; ++k)
        first[k + 1] += first[k];
    out.resize(first[n]);
    {
        // Filling moves the offsets on, hence a copy: first is needed unchanged below.
        std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
        for (std::uint32_t k = 0; k < edges_.size(); ++k)
            if (!edges_[k].ending)
                out[fill[node(edges_[k].from)]++] = k;
    }

    std::vector<EndingReading> result(endings);
    // The key words of a way that ends with edge `last`, given how each node
    // was arrived at (the edge into it, reached through its own way).
    auto keysBack = [&](std::uint32_t last, const auto& arrivedBy) {
        KeySequence keys;
        for (std::uint32_t e = last;;) {
            // The step from kStart is played before the first key wait, so its key is not part of
            // the sequence. The walk ends here, which makes it necessary that arrivedBy leads back
            // to such an edge.
            if (edges_[e].from == kStart)
                break;
            keys.push_back(keyWord(edges_[e].key));
            e = arrivedBy(node(edges_[e].from), e);
        }
        std::reverse(keys.begin(), keys.end());
        return keys;
    };

    // Shortest: Dijkstra from the start.
    std::vector<Length> dist(n, kNone);
    std::vector<std::uint32_t> via(n, 0);
    using Entry = std::pair<Length, std::uint32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    dist[start] = {};
    queue.push({Length{}, start});
    while (!queue.empty()) {
        auto [d, u] = queue.top();
        queue.pop();
        // An improved node is queued again instead of updated, so older entries with a longer
        // distance turn up later and are dropped.
        if (d != dist[u])
            continue;
        for (std::uint32_t k = first[u]; k < first[u + 1]; ++k) {
            const Edge& e = edges_[out[k]];
            Length next = d + length(e);
            // Strictly less: among equal ways the first found stays, and a loop without length
            // cannot replace the edge a node was reached by.
            if (next < dist[e.to]) {
                dist[e.to] = next;
                via[e.to] = out[k];
                queue.push({next, e.to});
            }
        }
    }
    std::vector<Length> shortest(endings, kNone);
    std::vector<std::uint32_t> shortestEdge(endings, 0);
    for (std::uint32_t k = 0; k < edges_.size(); ++k) {
        const Edge& e = edges_[k];
        // Endings are not nodes, so their edges are tried once all distances are final. Sources
        // never reached are skipped before anything is added to kNone.
        if (!e.ending || dist[node(e.from)] == kNone)
            continue;
        Length d = dist[node(e.from)] + length(e);
        if (d < shortest[e.to]) {
            shortest[e.to] = d;
            shortestEdge[e.to] = k;
        }
    }
    for (std::size_t x = 0; x < endings; ++x) {
        if (shortest[x] == kNone)
            continue;
        result[x].shortest = {shortest[x].characters, shortest[x].slowMs,
                              keysBack(shortestEdge[x], [&](std::uint32_t u, std::uint32_t) { return via[u]; })};
    }

    // Longest: the strongly connected parts of the graph (Tarjan, without
    // recursion). A part with a step that shows text has no longest way
    // through it; any other part is crossed without reading, so over the
    // parts, taken in topological order, the longest way is a sum of steps.
    constexpr std::uint32_t kUnset = 0xFFFFFFFFu;
    // index is the order of discovery, low the smallest index known to be reachable on the stack.
    // calls takes the place of the call stack, so a long chain of states cannot exhaust it.
    std::vector<std::uint32_t> index(n, kUnset), low(n, 0), part(n, kUnset), stack;
    std::vector<bool> onStack(n, false);
    std::uint32_t counter = 0, parts = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> calls;   // node, next outgoing step
    for (std::uint32_t root = 0; root < n; ++root) {
        if (index[root] != kUnset)
            continue;
        calls.push_back({root, first[root]});
        index[root] = low[root] = counter++;
        stack.push_back(root);
        onStack[root] = true;
        while (!calls.empty()) {
            auto& [u, next] = calls.back();
            if (next < first[u + 1]) {
                // next is moved on before the push below, because push_back may reallocate calls
                // and leave u and next dangling.
                std::uint32_t v = edges_[out[next++]].to;
                if (index[v] == kUnset) {
                    index[v] = low[v] = counter++;
                    stack.push_back(v);
                    onStack[v] = true;
                    calls.push_back({v, first[v]});
                } else if (onStack[v]) {
                    low[u] = std::min(low[u], index[v]);
                }
                continue;
            }
            // Copied because u refers into the entry that is about to be popped.
            std::uint32_t done = u;
            calls.pop_back();
            if (!calls.empty())
                low[calls.back().first] = std::min(low[calls.back().first], low[done]);
            // Nothing earlier can be reached from this node, so it and all above it on the stack
            // form one part.
            if (low[done] == index[done]) {
                for (std::uint32_t v = kUnset; v != done;) {
                    v = stack.back();
                    stack.pop_back();
                    onStack[v] = false;
                    part[v] = parts;
                }
                ++parts;
            }
        }
    }
    // Parts come out sinks first: the start's part is the last to be taken.
    std::vector<std::uint32_t> partFirst(parts + 1, 0), members(n);
    for (std::uint32_t v = 0; v < n; ++v)
        ++partFirst[part[v] + 1];
    for (std::uint32_t p = 0; p < parts; ++p)
        partFirst[p + 1] += partFirst[p];
    {
        std::vector<std::uint32_t> fill(partFirst.begin(), partFirst.end() - 1);
        for (std::uint32_t v = 0; v < n; ++v)
            members[fill[part[v]]++] = v;
    }
    std::vector<bool> endless(parts, false);
    // A state whose step leads back to itself and shows 20 characters is enough to make its part
    // endless.
    for (const Edge& e : edges_)
        if (!e.ending && e.characters > 0 && part[node(e.from)] == part[e.to])
            endless[part[e.to]] = true;
    std::vector<Length> longestTo(parts, kBelowAll);
    std::vector<std::uint32_t> entry(parts, kUnset);   // the step into the part on a longest way
    longestTo[part[start]] = {};
    // Going down from the highest number, each part is taken after all parts with steps into it,
    // so its own length is final by then.
    for (std::uint32_t p = parts; p-- > 0;) {
        if (longestTo[p] == kBelowAll && !endless[p])
            continue;
        for (std::uint32_t m = partFirst[p]; m < partFirst[p + 1]; ++m) {
            std::uint32_t u = members[m];
            for (std::uint32_t k = first[u]; k < first[u + 1]; ++k) {
                const Edge& e = edges_[out[k]];
                std::uint32_t q = part[e.to];
                if (q == p)
                    continue;
                if (endless[p]) {
                    endless[q] = true;
                } else if (Length d = longestTo[p] + length(e); d > longestTo[q]) {
                    longestTo[q] = d;
                    entry[q] = out[k];
                }
            }
        }
    }
    std::vector<Length> longest(endings, kBelowAll);
    std::vector<std::uint32_t> longestEdge(endings, 0);
    for (std::uint32_t k = 0; k < edges_.size(); ++k) {
        const Edge& e = edges_[k];
        if (!e.ending)
            continue;
        std::uint32_t p = part[node(e.from)];
        // One step from an endless part is enough to make the ending unbounded, whatever bounded
        // ways also lead to it.
        if (endless[p]) {
            result[e.to].unbounded = true;
        } else if (longestTo[p] != kBelowAll) {
            if (Length d = longestTo[p] + length(e); d > longest[e.to]) {
                longest[e.to] = d;
                longestEdge[e.to] = k;
            }
        }
    }
    // Within a part every step reads nothing: any way from the step into it
    // to the node left from will do, found breadth first.
    std::vector<std::uint32_t> seenMark(n, kUnset), stepInto(n, 0);
    std::uint32_t mark = 0, searchedPart = kUnset;
    // Gives the edge into u on a longest way: the step into the part if it arrives at u itself,
    // otherwise one found by searching the part. It is not asked about the start, where keysBack
    // stops first, so entry is set for the parts it meets.
    auto arrivedBy = [&](std::uint32_t u, std::uint32_t) -> std::uint32_t {
        std::uint32_t p = part[u];
        std::uint32_t into = entry[p];
        std::uint32_t from = edges_[into].to;
        if (from == u)
            return into;
        // The nodes on the way back to the entry were found before u.
        if (searchedPart == p && seenMark[u] == mark)
            return stepInto[u];
        searchedPart = p;
        ++mark;
        std::vector<std::uint32_t> frontier{from};
        seenMark[from] = mark;
        for (std::size_t at = 0; at < frontier.size() && seenMark[u] != mark; ++at) {
            std::uint32_t w = frontier[at];
            for (std::uint32_t k = first[w]; k < first[w + 1]; ++k) {
                std::uint32_t v = edges_[out[k]].to;
                if (part[v] != p || seenMark[v] == mark)
                    continue;
                seenMark[v] = mark;
                stepInto[v] = out[k];
                frontier.push_back(v);
            }
        }
        // The search stays within the part, and there every node can be reached from every other,
        // so u has been found.
        return stepInto[u];
    };
    for (std::size_t x = 0; x < endings; ++x) {
        if (result[x].unbounded || longest[x] == kBelowAll)
            continue;
        result[x].longest = ReadingRoute{longest[x].characters, longest[x].slowMs, keysBack(longestEdge[x], arrivedBy)};
    }
    return result;
}

} // namespace velmora::player
