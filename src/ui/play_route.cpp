#include "ui/play_route.h"

#include <deque>
#include <unordered_set>

#include "player/engine.h"
#include "player/headless_host.h"
#include "player/key_names.h"
#include "ui/qt_text.h"

// TODO: player::findRoute searches the same way but with a host that sees no
// game folder, so every picture of a game stops it; this search gives its host
// the folder. Once findRoute takes a folder, call it here instead.

namespace velmora {
namespace {

struct Arrival : player::EngineListener {
    int target = 0;
    bool arrived = false;
    void pageEntered(int page) override { arrived = arrived || page == target; }
};

// A snapshot of a game at a key wait: its engine, its host and the keys that led there.
struct Node {
    player::HeadlessHost host;
    player::Engine engine;
    std::vector<int> keys;

    Node(std::shared_ptr<const player::Program> program, const QString& folder)
        : engine((host.setDrawing(false), host.setGameFolder(toU16(folder)), std::move(program)), host)
    {}
    Node(const Node& other) : host(other.host), engine(other.engine), keys(other.keys) { engine.setHost(host); }
    Node& operator=(const Node&) = delete;
};

std::uint64_t mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 1099511628211ull; }

// What decides the game's next steps: where it is, its calls and its variables.
std::uint64_t stateKey(const Node& node)
{
    const player::EngineState& s = node.engine.state();
    std::uint64_t h = mix(14695981039346656037ull, static_cast<std::uint64_t>(s.pc));
    for (int call : s.calls)
        h = mix(h, static_cast<std::uint64_t>(call));
    for (const player::Variable& v : s.vars) {
        for (std::int32_t i : v.ints)
            h = mix(h, static_cast<std::uint32_t>(i));
        for (const std::string& text : v.strings)
            h = mix(h, std::hash<std::string_view>{}(std::string_view(text.c_str())));
    }
    for (const auto& [name, bytes] : node.host.writtenFiles())
        h = mix(mix(h, std::hash<std::string>{}(name)), std::hash<std::string>{}(bytes));
    return h;
}

// Runs to the next key wait; true when the game waits there.
bool runToWait(Node& node, Arrival& arrival, const PlayRouteBudget& budget)
{
    node.engine.setListener(&arrival);
    player::RunStatus status = node.engine.run(budget.stepsPerSegment);
    node.engine.setListener(nullptr);
    return status == player::RunStatus::KeyWait;
}

} // namespace

std::optional<std::vector<int>> shortestPlayRoute(const PlayScript& script, int page, const QString& gameFolder,
                                                  PlayRouteBudget budget)
{
    Arrival arrival;
    arrival.target = page;
    std::deque<Node> queue;
    std::unordered_set<std::uint64_t> seen;
    Node root(script.program, gameFolder);
    if (runToWait(root, arrival, budget) && !arrival.arrived)
        queue.push_back(root);
    if (arrival.arrived)
        return std::vector<int>{};
    while (!queue.empty() && seen.size() < budget.states) {
        Node node = std::move(queue.front());
        queue.pop_front();
        const player::KeyWait& wait = node.engine.keyWait();
        int choices = wait.choice ? std::min(wait.number, 9) : 1;
        for (int k = 1; k <= choices; ++k) {
            Node child(node);
            int code = wait.choice ? player::kKeyDigit1 + k - 1 : player::kKeySpace;
            child.host.releaseAll();
            child.host.tap(code);
            child.keys.push_back(code);
            bool waits = runToWait(child, arrival, budget);
            if (arrival.arrived)
                return child.keys;
            if (waits && seen.insert(stateKey(child)).second)
                queue.push_back(child);
        }
    }
    return std::nullopt;
}

} // namespace velmora
