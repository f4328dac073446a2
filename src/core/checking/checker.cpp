/*
 * Keeps findings and a summary for each page, so that an edit costs a check of one page, and works
 * out what depends on several pages from the summaries. Text goes through updatePage and headings
 * through updateEntry, called singly or by reset and sync, which walk the whole scenario.
 * findings() computes the part across pages afresh, whereas refreshAcross() stores it by page and
 * redoes only what the notes left by updatePage, setPageCount and setGameFolder call for. Those
 * notes pile up until refreshAcross() clears them.
 */
#include "core/checking/checker.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "core/checking/check_rules.h"
#include "core/grammar/command_line.h"
#include "core/checking/checker_page.h"
#include "core/files/game_folder.h"

namespace velmora {

// A default-constructed state stands for a page not yet checked. Of the text only hash and length
// are kept, enough for sync to notice an edit; the entry is kept whole and compared directly.
struct ScenarioChecker::PageState {
    Findings lineFindings;      // from line and page rules
    Findings headingFindings;   // from heading rules
    PageSummary summary;
    std::size_t textHash = 0;   // of the text last checked
    std::size_t textSize = 0;
    std::u16string entry;       // the entry last checked
    bool checked = false;       // textHash and entry are set
};

namespace {

bool before(const Finding& a, const Finding& b)
{
    const auto& x = a.diagnostic;
    const auto& y = b.diagnostic;
    if (x.page != y.page)
        return x.page < y.page;
    if (x.line != y.line)
        return x.line < y.line;
    return x.column < y.column;
}

} // namespace

// Constructor and destructor are defined here because the header only declares PageState and
// GameFolder, and the vector and unique_ptr members need the complete types.
ScenarioChecker::ScenarioChecker() = default;
ScenarioChecker::~ScenarioChecker() = default;

void ScenarioChecker::reset(const std::vector<std::u16string>& pageTexts, const std::vector<std::u16string>& entries)
{
    // Slot 0 holds no page, so four strings mean three pages.
    const int count = pageTexts.empty() ? 0 : static_cast<int>(pageTexts.size()) - 1;
    // Fresh states have checked unset, so updatePage below counts each page as changed even if its
    // text is the same as before.
    pages_.assign(static_cast<std::size_t>(count), {});
    for (int page = 1; page <= count; ++page) {
        updatePage(page, pageTexts[static_cast<std::size_t>(page)]);
        if (static_cast<std::size_t>(page) <= entries.size())
            updateEntry(page, entries[static_cast<std::size_t>(page) - 1]);
    }
}

bool ScenarioChecker::updatePage(int page, std::u16string_view text)
{
    if (page < 1 || page > pageCount())
        return false;
    auto& state = pages_[static_cast<std::size_t>(page) - 1];
    state.lineFindings.clear();
    // The old summary is moved out for the comparison below, and the member is then set to a fresh
    // one because a moved-from object has no dependable content. This local hides the ordering
    // function of the same name.
    PageSummary before = std::move(state.summary);
    state.summary = PageSummary{};
    checkPageText(page, text, state.lineFindings, state.summary);
    // A first check counts as a change even when the summary equals a default one.
    const bool summaryChanged = !state.checked || !(before == state.summary);
    // With acrossAll_ set, refreshAcross redoes every page anyway, so single pages need no note.
    if (summaryChanged && !acrossAll_) {
        summaryChanged_.push_back(page);
        // Loads on other pages depend on the names saved here, so a change of names reaches beyond
        // this page. The flag stays set until refreshAcross, even if a later edit restores the
        // names.
        savesChanged_ = savesChanged_ || before.saveNames != state.summary.saveNames;
    }
    state.textHash = std::hash<std::u16string_view>{}(text);
    state.textSize = text.size();
    state.checked = true;
    return summaryChanged;
}

// Leaves the notes for refreshAcross alone: a heading is not part of the page summary.
void ScenarioChecker::updateEntry(int page, std::u16string_view entry)
{
    if (page < 1 || page > pageCount())
        return;
    auto& state = pages_[static_cast<std::size_t>(page) - 1];
    state.headingFindings.clear();
    checkHeading(page, headingOfEntry(entry), state.headingFindings);
    state.entry = std::u16string(entry);
}

bool ScenarioChecker::sync(const std::vector<std::u16string>& pageTexts, const std::vector<std::u16string>& entries)
{
    const int count = pageTexts.empty() ? 0 : static_cast<int>(pageTexts.size()) - 1;
    // Must be read before setPageCount makes the two counts equal.
    bool changed = count != pageCount();
    setPageCount(count);
    for (int page = 1; page <= count; ++page) {
        auto& state = pages_[static_cast<std::size_t>(page) - 1];
        const std::u16string_view text = pageTexts[static_cast<std::size_t>(page)];
        // Differing lengths settle the matter without hashing for the comparison; the hash is
        // needed only when the lengths agree.
        if (!state.checked || state.textSize != text.size() ||
            state.textHash != std::hash<std::u16string_view>{}(text)) {
            updatePage(page, text);
            changed = true;
        }
        // A page beyond the end of the list is treated as having an empty entry.
        const std::u16string_view entry =
            static_cast<std::size_t>(page) <= entries.size() ? std::u16string_view(entries[page - 1]) : u"";
        if (state.entry != entry || !state.checked) {
            updateEntry(page, entry);
            changed = true;
        }
    }
    return changed;
}

void ScenarioChecker::setPageCount(int count)
{
    const auto size = static_cast<std::size_t>(std::max(count, 0));
    // The page count is in the findings on missing pages.
    acrossAll_ = acrossAll_ || size != pages_.size();
    // Single-page notes are pointless once everything is to be redone, and they may name pages
    // that are about to be dropped.
    if (acrossAll_)
        summaryChanged_.clear();
    pages_.resize(size);
}

bool ScenarioChecker::setGameFolder(const std::filesystem::path& folder)
{
    // No folder compares as an empty path, so setting an empty path twice returns false the second
    // time.
    if (folder == (folder_ ? folder_->path() : std::filesystem::path()))
        return false;
    acrossAll_ = true;
    summaryChanged_.clear();
    if (folder.empty())
        folder_.reset();
    else
        folder_ = std::make_unique<GameFolder>(folder);
    return true;
}

int ScenarioChecker::pageCount() const { return static_cast<int>(pages_.size()); }

// The pointers lead into pages_ and hold only until it is resized or reassigned; callers use them
// within one call.
std::vector<const PageSummary*> ScenarioChecker::summaries() const
{
    std::vector<const PageSummary*> out;
    out.reserve(pages_.size());
    for (const auto& state : pages_)
        out.push_back(&state.summary);
    return out;
}

Findings ScenarioChecker::acrossFindings() const
{
    const auto pages = summaries();
    Findings across;
    checkAcrossPages(ScenarioView{pageCount(), &pages, folder_.get()}, across);
    std::stable_sort(across.begin(), across.end(), before);
    return across;
}

std::vector<int> ScenarioChecker::refreshAcross()
{
    const std::size_t count = pages_.size();
    const auto pages = summaries();
    ScenarioView view{pageCount(), &pages, folder_.get()};
    // Reachability is worked out for the whole scenario, since one changed jump can connect or cut
    // off pages far from the edit.
    std::vector<bool> reached = reachedPages(view);
    // The size checks also force a full pass when the stored results do not match the present page
    // count, as on the first call.
    const bool all = acrossAll_ || across_.size() != count || reached_.size() != count;
    std::vector<bool> redo(count, all);
    if (!all) {
        for (int page : summaryChanged_)
            if (page >= 1 && static_cast<std::size_t>(page) <= count)
                redo[static_cast<std::size_t>(page) - 1] = true;
        for (std::size_t p = 0; p < count; ++p) {
            const PageSummary& summary = pages_[p].summary;
            // Files are looked at again on every page that names one: one
            // may have come, gone or been mended since.
            if (reached[p] != reached_[p] || (savesChanged_ && !summary.loads.empty()) ||
                (folder_ && !summary.media.empty()))
                redo[p] = true;
        }
    }
    Findings found;
    view.only = &redo;
    view.reached = &reached;
    checkAcrossPages(view, found);
    std::stable_sort(found.begin(), found.end(), before);
    across_.resize(count);
    std::vector<int> changed;
    auto it = found.begin();
    for (std::size_t p = 0; p < count; ++p) {
        const int page = static_cast<int>(p) + 1;
        // Passes over findings numbered below the current page; both the list and the loop ascend,
        // so one pass is enough.
        while (it != found.end() && it->diagnostic.page < page)
            ++it;
        auto end = it;
        while (end != found.end() && end->diagnostic.page == page)
            ++end;
        // Without the redo test, a page left out of this run would seem to have lost its findings.
        // For a redone page an empty range is a real result: if page 3 had one finding and now has
        // none, its stored list is emptied and 3 is returned.
        if (redo[p] && !std::equal(it, end, across_[p].begin(), across_[p].end())) {
            across_[p].assign(std::make_move_iterator(it), std::make_move_iterator(end));
            changed.push_back(page);
        }
        it = end;
    }
    // Stored only now, because the comparison above needed the previous state. The notes are
    // cleared along with it, so the next call starts from this result.
    reached_ = std::move(reached);
    summaryChanged_.clear();
    savesChanged_ = false;
    acrossAll_ = false;
    return changed;
}

const Findings& ScenarioChecker::acrossOf(int page) const
{
    // Static, so that the returned reference outlives the call.
    static const Findings none;
    if (page < 1 || static_cast<std::size_t>(page) > across_.size())
        return none;
    return across_[static_cast<std::size_t>(page) - 1];
}

void ScenarioChecker::appendPageFindings(int page, Findings& out) const
{
    if (page < 1 || page > pageCount())
        return;
    const auto& state = pages_[static_cast<std::size_t>(page) - 1];
    out.insert(out.end(), state.headingFindings.begin(), state.headingFindings.end());
    out.insert(out.end(), state.lineFindings.begin(), state.lineFindings.end());
}

void ScenarioChecker::orderPageFindings(Findings& findings)
{
    std::stable_sort(findings.begin(), findings.end(), before);
}

Findings ScenarioChecker::findings() const
{
    const Findings across = acrossFindings();

    // Each page's own findings are already in order; the findings across
    // pages are few, so they are merged in page by page.
    Findings all;
    auto next = across.begin();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const int page = static_cast<int>(i) + 1;
        const auto& state = pages_[i];
        // An index rather than an iterator, since the inserts below may reallocate the vector.
        const auto start = all.size();
        all.insert(all.end(), state.headingFindings.begin(), state.headingFindings.end());
        all.insert(all.end(), state.lineFindings.begin(), state.lineFindings.end());
        bool merged = false;
        for (; next != across.end() && next->diagnostic.page == page; ++next, merged = true)
            all.push_back(*next);
        // Sorts only this page's stretch. At equal places the page's own findings stay ahead of
        // those across pages, as they were added first.
        if (merged)
            std::stable_sort(all.begin() + static_cast<std::ptrdiff_t>(start), all.end(), before);
    }
    return all;
}

Findings checkScenarioFindings(const std::vector<std::u16string>& pageTexts,
                               const std::vector<std::u16string>& entries)
{
    ScenarioChecker checker;
    checker.reset(pageTexts, entries);
    return checker.findings();
}

Findings checkScenarioFindings(const std::vector<std::u16string>& pageTexts,
                               const std::vector<std::u16string>& entries, const std::filesystem::path& gameFolder)
{
    ScenarioChecker checker;
    // The folder is consulted only when findings() runs the checks across pages, so it has to be
    // set before that call.
    checker.setGameFolder(gameFolder);
    checker.reset(pageTexts, entries);
    return checker.findings();
}

Diagnostics checkScenario(const std::vector<std::u16string>& pageTexts, const std::vector<std::u16string>& entries)
{
    Diagnostics out;
    // The loop keeps the returned temporary alive to its end, so the diagnostics can be moved out;
    // the rule ids are dropped.
    for (auto& finding : checkScenarioFindings(pageTexts, entries))
        out.push_back(std::move(finding.diagnostic));
    return out;
}

std::vector<std::string_view> checkRuleIds()
{
    std::vector<std::string_view> ids;
    for (const auto& rule : checkRules())
        ids.push_back(rule.id);
    return ids;
}

} // namespace velmora
