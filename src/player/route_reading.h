#pragma once
// Reading figures of a route search: how much text the player reads on the
// way to each ending, at least and at most. The search records every step it
// plays (a state and a key to the state or ending that followed, with the
// characters of the text lines printed on the way and the time slow text
// took); the shortest and longest ways through that graph of states are the
// figures. A longest way is unbounded when a loop that shows text can be
// taken again before the ending.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::player {

using KeySequence = std::vector<std::string>;   // key words: "SPACE", "1".."9"

// Default reading speed, characters a minute (adults reading Japanese silently).
inline constexpr int kReadingSpeed = 500;

struct ReadingRoute {
    std::int64_t characters = 0;   // of the text lines shown, spaces included
    std::int64_t slowMs = 0;       // slow text: the waits after each character
    KeySequence keys;

    double minutes(int speed) const
    {
        return static_cast<double>(characters) / speed + static_cast<double>(slowMs) / 60000.0;
    }
};

struct EndingReading {
    int scriptLine = 0;
    int page = 0, line = 0;
    ReadingRoute shortest;                 // fewest characters (then least slow time)
    std::optional<ReadingRoute> longest;   // none when unbounded
    bool unbounded = false;                // a loop can show text again on the way
};

struct PageCharacters {
    int page = 0;
    std::int64_t characters = 0;   // of the page's text lines
};

struct ReadingReport {
    std::vector<EndingReading> endings;   // in the order the search found them
    std::vector<PageCharacters> pages;    // every page, with or without text
    std::int64_t storyCharacters = 0;
    // The search was complete: every figure is exact. Otherwise a shortest
    // way is one that exists (the true one is at most as long) and a longest
    // one as long as the true one at least.
    bool exact = true;
};

class ReadingGraph {
public:
    static constexpr std::uint32_t kStart = 0xFFFFFFFFu;   // before the first key wait

    // A step from a stored state (or kStart) by key to stored state `to`.
    void addStep(std::uint32_t from, int key, std::uint32_t to, std::int64_t characters, std::int64_t slowMs);
    // A step from a stored state (or kStart) by key to ending number `ending`.
    void addEnding(std::uint32_t from, int key, int ending, std::int64_t characters, std::int64_t slowMs);
    std::size_t bytesKept() const { return edges_.capacity() * sizeof(Edge); }

    // The shortest and longest ways to each ending 0..endings-1 over states
    // 0..states-1; an ending with no step to it keeps an empty entry.
    std::vector<EndingReading> solve(std::size_t states, std::size_t endings) const;

private:
    struct Edge {
        std::uint32_t from = 0;
        std::uint32_t to = 0;   // a state, or an ending number when ending is set
        std::uint32_t characters = 0;
        std::uint32_t slowMs = 0;
        std::uint8_t key = 0;
        bool ending = false;
    };
    std::vector<Edge> edges_;
};

} // namespace velmora::player
