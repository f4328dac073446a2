#pragma once
// The checker's rules: one table, one entry per rule. A rule looks at a line,
// a page, a heading or the whole scenario and reports through a Reporter; the
// checker driver (checker.cpp) calls every entry of the right scope.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/checking/checker.h"
#include "core/grammar/command_kind.h"

namespace velmora {

// One page split into lines the way the generator splits it (at CR LF).
struct PageLines {
    int page = 0;
    std::vector<std::u16string_view> lines;
    std::vector<CommandKind> kinds;
    std::vector<bool> inCondition;   // a condition is open when the line is reached
    std::vector<std::uint8_t> marks;  // LineMark bits: which rare characters a line holds
};

// Characters that few lines hold; the page split notes them so the rules
// that look for them skip the other lines.
enum LineMark : std::uint8_t {
    HasQuote = 1,       // '"'
    HasBackslash = 2,   // '\'
    HasNonAscii = 4,    // anything from U+0080
};

// A page move or choice branch whose page is a canonical decimal number.
struct PageLink {
    int line = 0;          // from 1
    std::size_t offset = 0;  // of the page number in the line, from 0
    std::size_t length = 0;
    long target = 0;
    bool operator==(const PageLink&) const = default;
};

// A name a command line gives (a save name, a picture or sound file) and where.
struct NamedArgument {
    int line = 0;            // from 1
    std::size_t offset = 0;  // in the line, from 0
    std::size_t length = 0;
    CommandKind kind = CommandKind::Text;
    std::u16string name;
    bool operator==(const NamedArgument&) const = default;
};

struct PageSummary {
    std::vector<PageLink> links;
    bool empty = true;     // the page text is empty
    std::vector<std::u16string> saveNames;   // of data saves and quick save slots
    std::vector<NamedArgument> loads;        // data loads
    std::vector<NamedArgument> media;        // picture and sound files
    bool operator==(const PageSummary&) const = default;
};

class GameFolder;

// What the rules across pages see.
struct ScenarioView {
    int pageCount = 0;
    const std::vector<const PageSummary*>* pages = nullptr;   // index 0 is page 1
    GameFolder* folder = nullptr;   // the scenario's folder; none for an untitled scenario
    // The pages (index 0 is page 1) whose findings are wanted; every page's
    // when none. The rules still look at the whole scenario.
    const std::vector<bool>* only = nullptr;
    // reachedPages of this scenario when the caller has it already.
    const std::vector<bool>* reached = nullptr;
    bool reports(std::size_t index) const { return !only || (*only)[index]; }
};

// Which pages (index 0 is page 1) page 1 leads to by page moves and
// branches, page 1 included.
std::vector<bool> reachedPages(const ScenarioView& scenario);

// Collects findings for the rule that is running. Offsets count UTF-16 code
// units from 0; they become columns from 1.
class Reporter {
public:
    explicit Reporter(Findings& out) : out_(out) {}
    void setRule(std::string_view id, Severity severity) { rule_ = id; severity_ = severity; }
    void add(int page, int line, std::size_t offset, std::size_t length, std::u16string message);
    void addPage(int page, std::u16string message);   // a finding on the page as a whole

private:
    Findings& out_;
    std::string_view rule_;
    Severity severity_ = Severity::Error;
};

using LineCheck = void (*)(const PageLines& page, std::size_t index, Reporter& report);
using PageCheck = void (*)(const PageLines& page, Reporter& report);
using HeadingCheck = void (*)(int page, std::u16string_view heading, Reporter& report);
using ScenarioCheck = void (*)(const ScenarioView& scenario, Reporter& report);

// The kinds of line a line rule looks at, one bit per CommandKind.
using KindMask = std::uint32_t;
constexpr KindMask maskOf(std::initializer_list<CommandKind> kinds)
{
    KindMask mask = 0;
    for (auto kind : kinds)
        mask |= KindMask{1} << static_cast<unsigned>(kind);
    return mask;
}
inline constexpr KindMask AnyKind = (KindMask{1} << CommandKindCount) - 1;

struct CheckRule {
    std::string_view id;
    Severity severity;
    KindMask kinds = AnyKind;   // line rules run only on lines of these kinds
    LineCheck line = nullptr;
    PageCheck page = nullptr;
    HeadingCheck heading = nullptr;
    ScenarioCheck scenario = nullptr;
};

const std::vector<CheckRule>& checkRules();

// The line rules that look at lines of kind, in table order.
const std::vector<const CheckRule*>& lineRulesFor(CommandKind kind);

// Message helpers.
std::u16string join(std::initializer_list<std::u16string_view> parts);
std::u16string codePointName(char32_t c);   // "U+1F600"
// At most limit characters of text, with "…" when cut, for quoting in messages.
std::u16string quoted(std::u16string_view text, std::size_t limit = 20);

// The rules, grouped by topic in the check_rules_*.cpp files.
namespace rules {
// Characters of the page text and headings.
void doubleQuote(const PageLines&, std::size_t, Reporter&);
void doubleQuoteInHeading(int, std::u16string_view, Reporter&);
void unmappable(const PageLines&, std::size_t, Reporter&);
void unmappableInHeading(int, std::u16string_view, Reporter&);
void backslashInText(const PageLines&, std::size_t, Reporter&);
// Heads and closing marks.
void unknownHead(const PageLines&, std::size_t, Reporter&);
void leadingBlank(const PageLines&, std::size_t, Reporter&);
void fullWidthMark(const PageLines&, std::size_t, Reporter&);
void lowerCaseX(const PageLines&, std::size_t, Reporter&);
void asciiColon(const PageLines&, std::size_t, Reporter&);
void fullWidthLetters(const PageLines&, std::size_t, Reporter&);
void textAfterClose(const PageLines&, std::size_t, Reporter&);
void missingClose(const PageLines&, std::size_t, Reporter&);
// Arguments.
void tooShort(const PageLines&, std::size_t, Reporter&);
void pageTarget(const PageLines&, std::size_t, Reporter&);
void choiceCount(const PageLines&, std::size_t, Reporter&);
void quickSaveSlot(const PageLines&, std::size_t, Reporter&);
void effectDigit(const PageLines&, std::size_t, Reporter&);
void pictureNumbers(const PageLines&, std::size_t, Reporter&);
void color(const PageLines&, std::size_t, Reporter&);
void fontStyle(const PageLines&, std::size_t, Reporter&);
void quoteInArgument(const PageLines&, std::size_t, Reporter&);
void backslashInArgument(const PageLines&, std::size_t, Reporter&);
// The flow of a page and of the scenario.
void choiceBranches(const PageLines&, Reporter&);
void openCondition(const PageLines&, Reporter&);
void bgmInCondition(const PageLines&, std::size_t, Reporter&);
void missingPage(const ScenarioView&, Reporter&);
void unreachable(const ScenarioView&, Reporter&);
void unseenText(const PageLines&, Reporter&);
void afterEndOfGame(const PageLines&, Reporter&);
void loadWithoutSave(const ScenarioView&, Reporter&);
// Arguments that must be numbers, and comparisons.
void numericArgument(const PageLines&, std::size_t, Reporter&);
void arrowComparison(const PageLines&, std::size_t, Reporter&);
void arrayEnd(const PageLines&, std::size_t, Reporter&);
// Pictures and sounds in the scenario's folder.
void mediaFile(const ScenarioView&, Reporter&);
void mediaFileCase(const ScenarioView&, Reporter&);
} // namespace rules

} // namespace velmora
