#pragma once
// What a route search watches while the game plays: the pages entered, the
// values of the game variables on every arrival, the text lines printed and
// the way every condition block went. One observer serves every node of a
// search; attach it to the engine about to play.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "player/engine.h"
#include "player/route_explorer.h"

namespace velmora::player {

class RouteObserver : public EngineListener {
public:
    RouteObserver(const Program& program, const ScriptLineTable* lines, const std::vector<std::u16string>* pageTexts);

    void attach(Engine& engine);
    // Where a segment was played from: the stored state and the key pressed
    // there (as RouteNode's parent and key); its key sequence is made only
    // when the report is.
    struct Step {
        std::uint32_t parent = 0xFFFFFFFFu;
        int key = 0;
    };
    using KeysOf = std::function<KeySequence(Step)>;
    // After a segment: the outcomes that segment was the first to see keep
    // the step that led there.
    void settle(Step step);

    // findRoute: stop at the first entry of this page and keep the values then.
    int target = 0;
    bool arrived = false;
    std::vector<std::pair<std::string, std::int32_t>> arrivalValues;

    // The characters of the text lines printed since last reset (spaces
    // included; a double-byte character is one) and the waits of slow text.
    std::int64_t segmentCharacters = 0;
    std::int64_t segmentSlowMs = 0;

    const std::set<int>& reached() const { return reached_; }
    // Fills the report's values, dead conditions, unshown lines and coverage.
    void finish(RouteReport& report, const KeysOf& keysOf) const;
    std::size_t bytesKept() const;

    void pageEntered(int page) override;
    void textPrinted(int window, std::string_view text) override;

private:
    struct Watched {
        std::string name;
        int var = 0;
        std::size_t element = 0;
    };
    struct Stats {
        std::int32_t min = 0, max = 0;
        std::size_t nonZero = 0;   // arrivals with a value other than 0
        std::unordered_set<std::int32_t> distinct;
    };
    struct Block {
        PageLine start;
        bool sawTrue = false, sawFalse = false;
        Step trueAt, falseAt;
    };

    std::int32_t valueOf(const Watched& w) const;
    void findTextLines(const ScriptLineTable& lines, const std::vector<std::u16string>* pageTexts);
    void findBlocks(const ScriptLineTable& lines, const std::vector<std::u16string>& pageTexts);

    const Program& program_;
    const ScriptLineTable* lines_;
    Engine* engine_ = nullptr;
    ConditionLog conditions_;
    std::set<int> reached_;
    std::vector<bool> reachedPage_;                                 // by page: in reached_ already
    std::vector<Watched> watched_;
    std::unordered_map<int, std::size_t> arrivals_;                 // by page
    std::unordered_map<std::uint64_t, Stats> stats_;                // by page << 32 | watched index
    std::size_t statsBytes_ = 0;                                    // what stats_ keeps, reckoned as it grows
    std::vector<PageLine> textLines_;                               // by script line; page 0 when none
    std::vector<bool> shown_;                                       // by script line
    std::vector<std::uint32_t> characters_;                         // of the text line, by script line
    std::vector<int> blockOfStatement_;                             // -1 when none
    std::vector<Block> blocks_;
};

// Names the prelude and the generated statements use for themselves.
bool isGeneratedName(const std::string& lower);

} // namespace velmora::player
