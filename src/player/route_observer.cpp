/*
 * Gathers facts about a script while an engine plays it and turns them into a route report. The
 * constructor fixes what to look for: variables to read on arrivals, script lines that print page
 * text, and If statements that belong to condition blocks. After attach, the engine's callbacks
 * add to tables that keep growing from segment to segment. settle must follow each segment, so
 * that new condition outcomes are credited to the step that led there. finish only reads the
 * tables, then sorts them and derives value ranges, one-way conditions and coverage.
 */
#include "player/route_observer.h"

#include <algorithm>
#include <map>

#include "core/grammar/script_vocabulary.h"
#include "core/grammar/command_markup.h"
#include "core/text/page_line_reader.h"
#include "core/text/text.h"
#include "player/command_table.h"
#include "core/text/script_lexer.h"

namespace velmora::player {

namespace {

// What an entry of the value statistics and one of its distinct values cost.
constexpr std::size_t kStatsEntryBytes = 96;
constexpr std::size_t kDistinctEntryBytes = 24;

} // namespace

// Expects a name that is already folded: the tables are folded here, the argument is not. The set
// of fixed names is built on the first call and reused.
bool isGeneratedName(const std::string& lower)
{
    static const std::set<std::string> names = [] {
        std::set<std::string> folded;
        for (const auto name : vocabulary::RuntimeVariables)
            folded.insert(vocabulary::folded(name));
        return folded;
    }();
    if (names.count(lower))
        return true;
    for (const auto family : vocabulary::RuntimeVariableFamilies) {
        const std::string p = vocabulary::folded(family);
        // A family matches its prefix plus exactly one digit: for a family "ab", "ab7" is
        // generated but "ab" and "ab12" are not.
        if (lower.size() == p.size() + 1 && lower.compare(0, p.size(), p) == 0 && lower.back() >= '0' && lower.back() <= '9')
            return true;
    }
    return false;
}

// Keeps a reference to program, which must outlive the observer. Without lines, neither text lines
// nor blocks are looked for; with lines but no pageTexts, characters are counted from the printed
// literals and blocks_ stays empty.
RouteObserver::RouteObserver(const Program& program, const ScriptLineTable* lines,
                             const std::vector<std::u16string>* pageTexts)
    : program_(program), lines_(lines)
{
    // D.0 to D.99, then the author's own integer variables: those named after
    // the start of page 1 that the prelude does not use.
    int d = program.findVar(vocabulary::folded(vocabulary::DataVariable));
    for (int n = 0; d >= 0 && n < 100; ++n)
        watched_.push_back({"D." + std::to_string(n), d, static_cast<std::size_t>(n)});
    int page1 = program.findLabel(pageLabel(1));
    // Without a page 1 label this is 0, so any variable with a last line above 0 passes the test
    // below.
    int page1Line = page1 >= 0 && program.labelStmt[page1] >= 0 ? program.lineOf(program.labelStmt[page1]) : 0;
    std::vector<Watched> own;
    for (std::size_t k = 0; k < program.varNames.size(); ++k)
        if (program.varLastLine[k] > page1Line && !isGeneratedName(foldName(program.varNames[k])))
            own.push_back({program.varNames[k], static_cast<int>(k), 0});
    // A variable's position in watched_ becomes the low half of its stats_ key, so this order is
    // also the order of the report, and watched_ must not change once values are recorded.
    std::sort(own.begin(), own.end(), [](const Watched& a, const Watched& b) { return a.name < b.name; });
    watched_.insert(watched_.end(), own.begin(), own.end());
    // settle indexes this by statement number even when no block was found, so it has to cover the
    // whole program.
    blockOfStatement_.assign(program.stmts.size(), -1);
    if (lines) {
        findTextLines(*lines, pageTexts);
        if (pageTexts)
            findBlocks(*lines, *pageTexts);
    }
}

namespace {

// Characters as the author counts them: a surrogate pair is one.
std::uint32_t characterCount(std::u16string_view line)
{
    std::uint32_t n = 0;
    // Only low surrogates are left out, so a pair counts once, through its high half.
    for (char16_t c : line)
        n += !isLowSurrogate(c);
    return n;
}

// As the game counts them: a double-byte character is one.
std::uint32_t characterCount(std::string_view cp932)
{
    std::uint32_t n = 0;
    // A lead byte takes the next byte with it: lead, trail, "A" counts as 2. A lead byte at the
    // very end has no partner and counts as one character.
    for (std::size_t i = 0; i < cp932.size(); ++i, ++n)
        if (isLeadByte(cp932[i]) && i + 1 < cp932.size())
            ++i;
    return n;
}

// The characters of every line of every page (slot 0 unused), by page and line from 1.
std::vector<std::vector<std::uint32_t>> lineCharacters(const std::vector<std::u16string>& pageTexts)
{
    std::vector<std::vector<std::uint32_t>> pages(pageTexts.size());
    for (std::size_t p = 1; p < pageTexts.size(); ++p) {
        PageLineReader split(pageTexts[p]);
        for (std::u16string_view line; split.next(line);)
            pages[p].push_back(characterCount(line));
    }
    return pages;
}

} // namespace

void RouteObserver::findTextLines(const ScriptLineTable& lines, const std::vector<std::u16string>* pageTexts)
{
    // A text line is a Print of a literal other than the blank of an empty
    // line, possibly behind the If of a condition block.
    int print = findCommand("print");
    textLines_.assign(lines.size() + 1, PageLine{});
    shown_.assign(lines.size() + 1, false);
    characters_.assign(lines.size() + 1, 0);
    const auto counted = pageTexts ? lineCharacters(*pageTexts) : std::vector<std::vector<std::uint32_t>>{};
    // Line l ends where line l + 1 starts, so both entries of lineStart must exist.
    for (std::size_t l = 1; l <= lines.size() && l + 1 < program_.lineStart.size(); ++l) {
        if (lines[l - 1].page == 0)
            continue;
        int first = program_.lineStart[l], end = program_.lineStart[l + 1];
        // The If of a condition block stands first on the line, with the Print it guards right
        // after it.
        if (first < end && program_.stmts[first].kind == StmtKind::If)
            ++first;
        if (first >= end)
            continue;
        const Stmt& s = program_.stmts[first];
        if (s.kind != StmtKind::Command || s.command != print || s.params().empty())
            continue;
        const Operand& text = s.params()[0].value;
        if (text.kind == Operand::Kind::Str && text.strValue() != " " && !text.strValue().empty()) {
            const PageLine at{lines[l - 1].page, lines[l - 1].line};
            textLines_[l] = at;
            const auto page = static_cast<std::size_t>(at.page);
            const bool known = page < counted.size() && at.line >= 1 &&
                               static_cast<std::size_t>(at.line) <= counted[page].size();
            characters_[l] = known ? counted[page][at.line - 1] : characterCount(text.strValue());
        }
    }
}

// Works in two passes: the first maps page lines to block numbers, the second marks the If that
// opens each script line made from such a page line. Several Ifs can share one block.
void RouteObserver::findBlocks(const ScriptLineTable& lines, const std::vector<std::u16string>& pageTexts)
{
    // The page lines each condition start governs: up to the end line, the
    // next start (conditions do not nest) or the end of the page.
    std::unordered_map<std::uint64_t, int> blockOfLine;
    for (std::size_t page = 1; page < pageTexts.size(); ++page) {
        PageLineReader split(pageTexts[page]);
        std::u16string_view line;
        bool quote = false;
        // Reset for each page, so a block without an end line never reaches into the next page.
        int open = -1;
        for (int number = 1; split.next(line, quote); ++number) {
            if (line.starts_with(markup::ConditionEnd)) {
                open = -1;
            } else if (line.starts_with(markup::ConditionStartHead)) {
                // Taken before the block is added, when the size is still the index the new block
                // will get.
                open = static_cast<int>(blocks_.size());
                blocks_.emplace_back();
                blocks_.back().start = PageLine{static_cast<int>(page), number};
            } else if (open >= 0) {
                blockOfLine[static_cast<std::uint64_t>(page) << 32 | static_cast<std::uint32_t>(number)] = open;
            }
        }
    }
    for (std::size_t l = 1; l <= lines.size() && l + 1 < program_.lineStart.size(); ++l) {
        // Script lines with page 0 find nothing here, because the map holds pages from 1 up.
        auto it = blockOfLine.find(static_cast<std::uint64_t>(lines[l - 1].page) << 32 |
                                   static_cast<std::uint32_t>(lines[l - 1].line));
        int first = program_.lineStart[l];
        if (it != blockOfLine.end() && first < program_.lineStart[l + 1] && program_.stmts[first].kind == StmtKind::If)
            blockOfStatement_[first] = it->second;
    }
}

// The callbacks read variables, current line and text speed through engine_, so the engine must be
// alive whenever they run. The engine gets pointers to this object and to conditions_, so the
// observer has to stay in place meanwhile.
void RouteObserver::attach(Engine& engine)
{
    engine_ = &engine;
    engine.setListener(this);
    engine.setConditionLog(&conditions_);
}

void RouteObserver::settle(Step step)
{
    // Bit 1 of an outcome means the condition was true, bit 2 that it was false; 3 sets both with
    // the same step. Only the first sighting per block keeps its step, whichever of the block's
    // Ifs it came from.
    for (int stmt : conditions_.fresh) {
        int b = blockOfStatement_[static_cast<std::size_t>(stmt)];
        if (b < 0)
            continue;
        Block& block = blocks_[static_cast<std::size_t>(b)];
        std::uint8_t outcome = conditions_.outcome[static_cast<std::size_t>(stmt)];
        if ((outcome & 1) && !block.sawTrue) {
            block.sawTrue = true;
            block.trueAt = step;
        }
        if ((outcome & 2) && !block.sawFalse) {
            block.sawFalse = true;
            block.falseAt = step;
        }
    }
    // Left in the list, these statements would be looked at again after the next segment.
    conditions_.fresh.clear();
}

std::int32_t RouteObserver::valueOf(const Watched& w) const
{
    const Variable& v = engine_->state().vars[static_cast<std::size_t>(w.var)];
    // A string, or an element beyond the array's present size, reads as 0.
    return v.isString || w.element >= v.ints.size() ? 0 : v.ints[w.element];
}

void RouteObserver::pageEntered(int page)
{
    if (page >= 0 && static_cast<std::size_t>(page) >= reachedPage_.size())
        reachedPage_.resize(static_cast<std::size_t>(page) + 1, false);
    // The flags spare a set insertion for pages seen before. Negative pages have no flag and go to
    // the set each time.
    if (page < 0 || !reachedPage_[static_cast<std::size_t>(page)]) {
        reached_.insert(page);
        if (page >= 0)
            reachedPage_[static_cast<std::size_t>(page)] = true;
    }
    if (!engine_)
        return;
    ++arrivals_[page];
    // Zeros are not stored; finish infers them by comparing nonZero with arrivals_. This keeps the
    // table small when many of the watched elements stay 0.
    for (std::size_t k = 0; k < watched_.size(); ++k) {
        std::int32_t v = valueOf(watched_[k]);
        if (v == 0)
            continue;
        auto [at, fresh] = stats_.try_emplace(static_cast<std::uint64_t>(page) << 32 | k);
        Stats& s = at->second;
        statsBytes_ += fresh ? kStatsEntryBytes : 0;
        // The first value seeds both limits, so nonZero may only be raised after these two lines.
        s.min = s.nonZero ? std::min(s.min, v) : v;
        s.max = s.nonZero ? std::max(s.max, v) : v;
        ++s.nonZero;
        // A first value adds 96 + 24 = 120 bytes to the estimate, another new value 24, a repeated
        // one nothing.
        statsBytes_ += s.distinct.insert(v).second ? kDistinctEntryBytes : 0;
    }
    // arrived stays set, so later arrivals leave arrivalValues alone until the caller resets it.
    if (page != target || arrived)
        return;
    arrived = true;
    for (const Watched& w : watched_)
        if (std::int32_t v = valueOf(w); v != 0)
            arrivalValues.emplace_back(w.name, v);
}

void RouteObserver::textPrinted(int, std::string_view)
{
    if (!engine_ || shown_.empty())
        return;
    int line = engine_->currentLine();
    // The arguments are ignored: the engine's current line tells what was printed. Lines that are
    // not text lines are marked too, but have 0 characters and are passed over in finish.
    if (line > 0 && static_cast<std::size_t>(line) < shown_.size()) {
        shown_[static_cast<std::size_t>(line)] = true;
        if (std::uint32_t n = characters_[static_cast<std::size_t>(line)]) {
            segmentCharacters += n;
            // 12 characters at a textSpeed of 50 add 600. A line printed again counts again.
            segmentSlowMs += static_cast<std::int64_t>(n) * engine_->window().textSpeed;
        }
    }
}

void RouteObserver::finish(RouteReport& report, const KeysOf& keysOf) const
{
    // By page, then in the order watched: D.0 to D.99, then the author's by name.
    std::vector<std::uint64_t> keys;
    for (const auto& entry : stats_)
        keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    for (std::uint64_t key : keys) {
        const Stats& s = stats_.at(key);
        int page = static_cast<int>(key >> 32);
        const Watched& w = watched_[key & 0xFFFFFFFFu];
        ValueRange r{page, w.name, s.min, s.max, s.distinct.size()};
        // Arrivals with 0, 5 and 7 were stored as 5 to 7 with 2 distinct values; the missing one
        // widens this to 0 to 7 with 3.
        if (s.nonZero < arrivals_.at(page)) {   // some arrivals had 0
            r.min = std::min(r.min, 0);
            r.max = std::max(r.max, 0);
            ++r.distinct;
        }
        report.values.push_back(r);
    }
    for (const Block& b : blocks_) {
        // Blocks seen both ways or never evaluated are left out. The flag passed on is the outcome
        // that was not seen, the keys lead to the one that was.
        if (b.sawTrue && !b.sawFalse)
            report.deadConditions.push_back(DeadCondition{b.start.page, b.start.line, false, keysOf(b.trueAt)});
        else if (b.sawFalse && !b.sawTrue)
            report.deadConditions.push_back(DeadCondition{b.start.page, b.start.line, true, keysOf(b.falseAt)});
    }
    std::map<int, PageCoverage> pages;
    for (std::size_t l = 1; l < textLines_.size(); ++l) {
        const PageLine& t = textLines_[l];
        if (t.page == 0)
            continue;
        PageCoverage& c = pages[t.page];
        c.page = t.page;
        ++c.textLines;
        if (shown_[l])
            ++c.shown;
        else if (report.unshownLines.empty() || !(report.unshownLines.back() == t))
            report.unshownLines.push_back(t);
    }
    std::sort(report.unshownLines.begin(), report.unshownLines.end(),
              [](const PageLine& a, const PageLine& b) { return a.page != b.page ? a.page < b.page : a.line < b.line; });
    for (const auto& [page, c] : pages)
        report.coverage.push_back(c);
}

std::size_t RouteObserver::bytesKept() const { return statsBytes_; }

} // namespace velmora::player
