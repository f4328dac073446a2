#pragma once
// The whole state of a running script, a plain value: copying it is taking a
// snapshot (the route explorer does so at every key wait).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "player/host.h"

namespace velmora::player {

// A variable: integers or strings, one type for all its elements. A string
// element is a byte buffer (its allocated size); its value runs to the first
// NUL or to the end of the buffer.
struct Variable {
    bool isString = false;
    std::vector<std::int32_t> ints = std::vector<std::int32_t>(16);   // HSP 2.x: 16 elements without dim
    std::vector<std::string> strings;

    std::size_t size() const { return isString ? strings.size() : ints.size(); }
    bool operator==(const Variable&) const = default;
};

struct Button {
    std::string caption;   // CP932
    int label = -1;
    bool operator==(const Button&) const = default;
};

// The state HSP keeps for every window; screen/buffer/bgscr/picload mode 0
// reset it.
struct WindowState {
    bool exists = false;
    SurfaceKind kind = SurfaceKind::Window;
    Size size{640, 480};
    int cx = 0, cy = 0;
    Rgb colour{};
    FontSpec font{};
    int gmode = 0, gx = 32, gy = 32;
    int objWidth = 64, objHeight = 24, objMinHeight = 0;
    int textSpeed = 0;
    std::vector<Button> buttons;
    bool operator==(const WindowState&) const = default;
};

struct LoopRecord {
    int body = 0;              // first statement of the body
    std::int32_t counter = 0;  // cnt
    std::int32_t end = 0;      // the loop ends when counter reaches end
    bool endless = false;
    bool operator==(const LoopRecord&) const = default;
};

inline constexpr int kWindowCount = 32;

struct EngineState {
    int pc = 0;
    std::vector<int> calls;          // return statements of gosub
    std::vector<LoopRecord> loops;
    std::vector<Variable> vars;
    std::array<WindowState, kWindowCount> windows{};
    int current = 0;                 // gsel'd window
    std::int32_t stat = 0;
    std::int32_t strsize = 0;
    int noteVar = -1;                // notesel'd variable
    std::int64_t lastWaitEnd = 0;    // await counts from here
    std::int64_t waitTarget = -1;    // a wait in progress (the host had not reached it)
    std::uint32_t random = 1;
    int page = 0;                    // the page label passed last
    int pagesEntered = 0;            // how many page labels were passed
    bool startRedirected = false;
    bool operator==(const EngineState&) const = default;
};

} // namespace velmora::player
