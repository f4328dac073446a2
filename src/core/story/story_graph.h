#pragma once
// The story graph of a scenario: one node per page and one edge for every page
// move and every choice branch line. Built from the page texts and page list
// entries alone; the scenario is not changed.
#include <string>
#include <string_view>
#include <vector>

#include "core/files/scenario_file.h"

namespace velmora {

enum class JumpKind { PageMove, ChoiceBranch };

// How the target text of a jump line names a page.
enum class JumpTarget {
    Page,      // decimal digits without leading zeros, naming an existing page
    Missing,   // such digits naming no page of the scenario
    Unset,     // "?", as the choice dialog leaves it
    Other,     // anything else (empty, letters, leading zeros): no page label matches
};

// One page move or choice branch line of a page text.
struct JumpLine {
    JumpKind kind = JumpKind::PageMove;
    int line = 0;                  // line of the page, from 1
    std::size_t lineBegin = 0;     // where the line starts in the page text, UTF-16 code units
    std::size_t targetBegin = 0;   // target span in the page text, UTF-16 code units
    std::size_t targetEnd = 0;     // one past the target (the first "*" after it, or the line end)
    std::u16string key;            // the choice key (one code unit, or empty); empty for a page move
    std::u16string target;         // the target exactly as written
    bool conditional = false;      // a condition start is open above the line on its page
};

// The jump lines of one page text, in line order. Lines are separated by CR LF;
// the target is the Target field of the line's one cut (command_line.h), as
// the translator writes it: up to the first "*" after its start, empty when
// no "*" follows.
std::vector<JumpLine> scanJumps(std::u16string_view pageText);

// The page a target text names: its value when it is decimal digits without a
// leading zero and at most five digits, else 0. Page labels of the generated
// script are "*Page" + decimal, so "05" names no page.
int targetPageNumber(std::u16string_view target);

// The heading of a page list entry: everything after the colon that ends the
// page number (looked for at positions 2 to 5, else taken to stand at 6).
std::u16string entryHeading(std::u16string_view entry);

struct StoryNode {
    int page = 0;               // from 1
    std::u16string heading;     // from the page list entry
    std::u16string firstLine;   // first non-empty line that is not a command line
    bool reachable = false;     // reached from page 1 by page moves and branches
};

struct StoryEdge {
    int from = 0;               // source page
    int to = 0;                 // target page; 0 unless target is JumpTarget::Page
    JumpTarget state = JumpTarget::Page;
    JumpLine jump;

    bool broken() const { return state != JumpTarget::Page; }
};

struct StoryGraph {
    std::vector<StoryNode> nodes;            // nodes[k-1] is page k
    std::vector<StoryEdge> edges;            // by source page, then line
    std::vector<std::vector<int>> incoming;  // incoming[k-1]: indices into edges that reach page k

    int pageCount() const { return static_cast<int>(nodes.size()); }
    // The edges that reach page (from 1), in source page and line order; empty
    // for a page outside the scenario.
    std::vector<const StoryEdge*> whereFrom(int page) const;
};

StoryGraph buildStoryGraph(const ScenarioData& data);

} // namespace velmora
