#pragma once
// The scenario checker: finds the lines that the generator would stop at,
// drop or turn into something the author did not mean, and says what to do.
// It never changes what the commands, files or scripts contain.
//
// Input is the scenario as the document holds it: pageTexts[1..n] (slot 0 is
// unused; lines separated by CR LF) and the page list entries (entries[k-1]
// belongs to page k, "k:" + heading). Findings on a line carry page, line
// (from 1) and a column range (UTF-16 code units from 1, end one past the
// last). Findings on a heading carry line 0 and columns inside the heading;
// findings on a whole page carry line 0 and column 0.
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "core/diagnostic.h"

namespace velmora {

struct Finding {
    std::string_view rule;   // the id of the rule in the checker's table
    Diagnostic diagnostic;

    bool operator==(const Finding&) const = default;
};
using Findings = std::vector<Finding>;

// Everything the checker finds, ordered by page, line and column.
Findings checkScenarioFindings(const std::vector<std::u16string>& pageTexts,
                               const std::vector<std::u16string>& entries);
// The same with the scenario's folder, where the picture and sound files
// named by command lines are looked for.
Findings checkScenarioFindings(const std::vector<std::u16string>& pageTexts,
                               const std::vector<std::u16string>& entries,
                               const std::filesystem::path& gameFolder);
Diagnostics checkScenario(const std::vector<std::u16string>& pageTexts,
                          const std::vector<std::u16string>& entries);

// The ids of the rules, in table order (for documentation and tools).
std::vector<std::string_view> checkRuleIds();

struct PageSummary;   // what a page contributes to the checks across pages
class GameFolder;

// Keeps the findings of every page so that an edit re-checks only its page;
// the checks across pages (targets that do not exist, reachability) run again
// on every call of findings() from the kept summaries, which is cheap.
class ScenarioChecker {
public:
    ScenarioChecker();
    ~ScenarioChecker();
    ScenarioChecker(const ScenarioChecker&) = delete;
    ScenarioChecker& operator=(const ScenarioChecker&) = delete;

    // Checks everything anew.
    void reset(const std::vector<std::u16string>& pageTexts, const std::vector<std::u16string>& entries);
    // Re-checks one page (from 1) after its text changed. True when what the
    // page contributes to the checks across pages changed with it (its jumps,
    // or whether it is empty): only then can acrossFindings() differ.
    bool updatePage(int page, std::u16string_view text);
    // Re-checks one heading after its page list entry changed.
    void updateEntry(int page, std::u16string_view entry);
    // The page count changed: pages above it are dropped, new pages are empty
    // with bare entries.
    void setPageCount(int pageCount);
    // Brings the checker up to the scenario as it is now, whatever changed it:
    // re-checks only the pages whose text changed (found by a hash of each
    // page) and the headings whose entry changed. Returns whether anything
    // was re-checked.
    bool sync(const std::vector<std::u16string>& pageTexts, const std::vector<std::u16string>& entries);

    // The folder in which the picture and sound files are looked for; an
    // empty path (an untitled scenario) leaves those files unchecked. True
    // when the folder changed (the checks across pages then run again).
    bool setGameFolder(const std::filesystem::path& folder);

    int pageCount() const;
    Findings findings() const;
    // The parts findings() is made of: the findings of the checks across
    // pages, in order, and a page's own (its heading's, then its lines').
    // A page's part of findings() is its own and its across findings,
    // ordered by line and column, the heading's first.
    Findings acrossFindings() const;
    void appendPageFindings(int page, Findings& out) const;
    // The findings across pages kept as a change: brings them up to the
    // pages as they are now, making findings again only for the pages whose
    // part could differ (their jumps, saves, loads or files changed, or
    // whether they are reached; a save of the same name came or went; they
    // name files; every page after a change of the page count or the
    // folder), and returns the pages (from 1, ascending) whose part changed.
    // The checks still look at the whole scenario, but only to follow the
    // jumps and gather the names saved.
    std::vector<int> refreshAcross();
    // A page's (from 1) part of the findings across pages as refreshAcross
    // last made it, in order; empty outside the scenario.
    const Findings& acrossOf(int page) const;
    // Orders a page's findings as findings() does (stable for equal places).
    static void orderPageFindings(Findings& findings);

private:
    struct PageState;
    std::vector<const PageSummary*> summaries() const;

    std::vector<PageState> pages_;   // index 0 is page 1
    std::unique_ptr<GameFolder> folder_;
    // What refreshAcross keeps (index 0 is page 1) and what it must look at
    // again.
    std::vector<Findings> across_;
    std::vector<bool> reached_;
    std::vector<int> summaryChanged_;   // pages (from 1) whose summary changed since
    bool savesChanged_ = false;
    bool acrossAll_ = true;
};

} // namespace velmora
