#pragma once
// The states of a route search. A RouteNode is a game being played headless
// (host and engine); a stored state is the compact form of a node stopped at a
// key wait: only what differs from the template, the same game at its first
// key wait, as bytes (a few hundred on the benchmark scenarios instead of a
// whole engine with its 100 KB notepad buffer).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "player/engine.h"
#include "player/headless_host.h"

namespace velmora::player {

// A headless host without drawing whose pictures are measured once per file:
// route testing needs only their sizes. Copies share the measurements.
class RouteHost : public HeadlessHost {
public:
    RouteHost();
    std::optional<Size> loadPicture(int id, std::string_view file, int mode, int x, int y) override;

private:
    std::shared_ptr<std::map<std::string, std::optional<Size>>> sizes_;
};

inline constexpr std::uint32_t kNoRecord = 0xFFFFFFFFu;

struct RouteNode {
    RouteHost host;
    Engine engine;
    std::uint32_t parent = kNoRecord;   // the stored state this node was played from
    int key = 0;                        // the key pressed there: 0 space, 1..9 a digit

    RouteNode(std::shared_ptr<const Program> program, const ScriptLineTable* lines);
    RouteNode(const RouteNode& other);
    RouteNode& operator=(const RouteNode&) = delete;
    // Becomes a copy of other, reusing what this node holds (see
    // Engine::assignFrom: both copies of the template).
    void assignFrom(RouteNode& other);
};

// Encodes nodes against a template and decodes them onto copies of it.
class StateCodec {
public:
    explicit StateCodec(const RouteNode& templ) : template_(templ) {}

    // The compact form of n: the clock part (what only timing depends on)
    // first, then the keyed part (everything that decides what the game does).
    // Only the variables n has written are compared with the template's (n
    // and the template are copies of one game, the template cleared of its
    // writes), unless everyVariable.
    std::string encode(const RouteNode& n, bool everyVariable = false) const;
    // Makes n, a copy of the template, the node that was encoded.
    void decode(std::string_view bytes, RouteNode& n) const;
    // The identity of a state: a hash of the keyed part.
    static std::uint64_t key(std::string_view bytes);

    const RouteNode& templateNode() const { return template_; }

private:
    const RouteNode& template_;
};

} // namespace velmora::player
