// Rules on the flow of a page and of the scenario: choices and their
// branches, conditions, page targets and which pages can be reached.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "core/checking/check_rules.h"
#include "core/grammar/command_line.h"

namespace velmora::rules {

namespace {

std::u16string decimalOf(long value)
{
    if (value == 0)
        return u"0";
    std::u16string out;
    for (; value > 0; value /= 10)
        out.insert(out.begin(), static_cast<char16_t>(u'0' + value % 10));
    return out;
}

int lineNumber(std::size_t index) { return static_cast<int>(index) + 1; }

// Keys of the branch lines right after line index, in order.
std::u16string followingKeys(const PageLines& page, std::size_t index)
{
    std::u16string keys;
    for (auto i = index + 1; i < page.lines.size() && page.kinds[i] == CommandKind::ChoiceBranch; ++i) {
        const auto key = cutCommandLine(page.lines[i], CommandKind::ChoiceBranch)[Field::Key];
        keys += key.empty() ? u'?' : key.front();
    }
    return keys;
}

bool keysMatch(std::u16string keys, int count)
{
    if (static_cast<int>(keys.size()) != count)
        return false;
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    for (char16_t key : keys) {
        const int k = key - u'0';
        if (k < 1 || k > count || seen[static_cast<std::size_t>(k - 1)])
            return false;
        seen[static_cast<std::size_t>(k - 1)] = true;
    }
    return true;
}

std::u16string listed(std::u16string_view keys)
{
    std::u16string out;
    for (char16_t key : keys) {
        if (!out.empty())
            out += u"、";
        out += key;
    }
    return out;
}

} // namespace

void choiceBranches(const PageLines& page, Reporter& report)
{
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        if (page.kinds[i] != CommandKind::ChoiceCount)
            continue;
        const auto line = page.lines[i];
        const auto count = spanText(line, writtenArgument(line, argumentOffset(CommandKind::ChoiceCount)));
        if (count.size() != 1 || count[0] < u'1' || count[0] > u'9')
            continue;   // the count itself is reported
        const int n = count[0] - u'0';
        const auto keys = followingKeys(page, i);
        if (keysMatch(keys, n))
            continue;
        const auto found = keys.empty() ? std::u16string(u"すぐ後に分岐の行がありません")
                                        : join({u"すぐ後に続く分岐の行のキーは「", listed(keys), u"」です"});
        report.add(page.page, lineNumber(i), 0, line.size(),
                   join({u"選択肢の数は", count, u"ですが、", found, u"。キー1～", count,
                         u"の分岐の行（「***選択肢：1->ページ***」など）を1つずつ、この行のすぐ後に書いてください。"}));
    }
}

void openCondition(const PageLines& page, Reporter& report)
{
    std::size_t open = std::u16string_view::npos;
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        if (page.kinds[i] == CommandKind::ConditionStart)
            open = i;
        else if (page.kinds[i] == CommandKind::ConditionEnd)
            open = std::u16string_view::npos;
    }
    if (open == std::u16string_view::npos)
        return;
    report.add(page.page, lineNumber(open), 0, page.lines[open].size(),
               u"この条件は「***条件終了***」がないまま、ページの終わりで終わります（次のページには続きません）。"
               u"どこまでが条件付きかを示すには「***条件終了***」を書いてください。");
}

void bgmInCondition(const PageLines& page, std::size_t index, Reporter& report)
{
    if (page.kinds[index] != CommandKind::Bgm || !page.inCondition[index])
        return;
    report.add(page.page, lineNumber(index), 0, page.lines[index].size(),
               u"BGMの行は条件に関係なく必ず演奏されます。条件によって鳴らし分けたいときは、"
               u"ページ移動や選択肢で別のページに分けてください。");
}

void missingPage(const ScenarioView& scenario, Reporter& report)
{
    const auto& pages = *scenario.pages;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (!scenario.reports(p))
            continue;
        for (const auto& link : pages[p]->links) {
            if (link.target >= 1 && link.target <= scenario.pageCount)
                continue;
            report.add(static_cast<int>(p) + 1, link.line, link.offset, link.length,
                       join({u"ページ", decimalOf(link.target), u"はありません（このシナリオは",
                             decimalOf(scenario.pageCount),
                             u"ページです）。あるページの番号にするか、総ページ数を増やしてください。"}));
        }
    }
}

void unreachable(const ScenarioView& scenario, Reporter& report)
{
    const auto& pages = *scenario.pages;
    std::vector<bool> own;
    if (!scenario.reached)
        own = reachedPages(scenario);
    const std::vector<bool>& reached = scenario.reached ? *scenario.reached : own;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // An empty page is not worth a note: it is often just not written yet.
        if (reached[p] || pages[p]->empty || !scenario.reports(p))
            continue;
        const auto number = decimalOf(static_cast<long>(p) + 1);
        report.addPage(static_cast<int>(p) + 1,
                       join({u"ページ", number, u"には、ページ1からページ移動や選択肢の分岐でたどり着けません"
                             u"（どのページも終わりまで進むとゲームが止まります）。ほかのページから「***ページ移動：",
                             number, u"***」か選択肢の分岐でここへ移動させてください。"}));
    }
}

} // namespace velmora::rules

namespace velmora {

std::vector<bool> reachedPages(const ScenarioView& scenario)
{
    const auto& pages = *scenario.pages;
    std::vector<bool> reached(pages.size(), false);
    if (pages.empty())
        return reached;
    // Every page ends with END, so only page moves and branches lead on.
    std::vector<std::size_t> todo = {0};
    reached[0] = true;
    while (!todo.empty()) {
        const auto p = todo.back();
        todo.pop_back();
        for (const auto& link : pages[p]->links) {
            if (link.target < 1 || link.target > scenario.pageCount)
                continue;
            const auto next = static_cast<std::size_t>(link.target - 1);
            if (!reached[next]) {
                reached[next] = true;
                todo.push_back(next);
            }
        }
    }
    return reached;
}

} // namespace velmora

namespace velmora::rules {

namespace {

bool isKeyOrTimeWait(std::u16string_view line, CommandKind kind)
{
    switch (kind) {
    case CommandKind::Pause:
    case CommandKind::PseudoPageBreak:   // waits for a key before it clears
    case CommandKind::EndOfGame:
    case CommandKind::ChoiceCount: return true;
    case CommandKind::BackgroundImage: return cutCommandLine(line, CommandKind::BackgroundImage).effect;   // the wipe takes its time
    default: return false;
    }
}

// Lines whose statements draw over the whole window without waiting first.
bool clearsAtOnce(std::u16string_view line, CommandKind kind)
{
    switch (kind) {
    case CommandKind::PageMove:   // GoSub *ClearPage, then the next page
    case CommandKind::BackColor: return true;
    case CommandKind::BackgroundImage: return !cutCommandLine(line, CommandKind::BackgroundImage).effect;
    default: return false;
    }
}

// A speed other than 0 prints the following text one character at a time, so
// the player sees it being written even when nothing waits afterwards.
bool slowsText(std::u16string_view line)
{
    const auto speed = cutCommandLine(line, CommandKind::TextSpeed);
    if (speed.tooShort())
        return false;
    const auto text = speed[Field::Tail];
    return !text.empty() && text.find_first_not_of(u"0 ") != std::u16string_view::npos;
}

} // namespace

void unseenText(const PageLines& page, Reporter& report)
{
    std::size_t first = std::u16string_view::npos;   // the first text line printed since the last wait
    bool slow = false;
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        const auto kind = page.kinds[i];
        const auto line = page.lines[i];
        if (kind == CommandKind::EndOfGame && !page.inCondition[i])
            return;   // what follows is never run (the after-end rule)
        if (kind == CommandKind::Text) {
            if (!line.empty() && first == std::u16string_view::npos && !slow)
                first = i;
        } else if (kind == CommandKind::TextSpeed) {
            slow = slowsText(line);
        } else if (isKeyOrTimeWait(line, kind)) {
            first = std::u16string_view::npos;
        } else if (clearsAtOnce(line, kind) && first != std::u16string_view::npos) {
            report.add(page.page, lineNumber(first), 0, page.lines[first].size(),
                       join({u"この文章は、", decimalOf(static_cast<long>(i) + 1), u"行目の「",
                             commandKindInfo(kind).name,
                             u"」がキー待ちのないまま画面を消すため、プレイヤーには読めません。"
                             u"その前に「***一時停止***」を入れてください。"}));
            first = std::u16string_view::npos;
        }
    }
}

void afterEndOfGame(const PageLines& page, Reporter& report)
{
    std::size_t end = std::u16string_view::npos;
    for (std::size_t i = 0; i < page.lines.size() && end == std::u16string_view::npos; ++i)
        if (page.kinds[i] == CommandKind::EndOfGame && !page.inCondition[i])
            end = i;
    if (end == std::u16string_view::npos)
        return;
    for (auto i = end + 1; i < page.lines.size(); ++i) {
        if (page.lines[i].empty())
            continue;
        // Jumps lead only to the start of a page, so nothing after the end is run.
        report.add(page.page, lineNumber(i), 0, page.lines[i].size(),
                   join({decimalOf(static_cast<long>(end) + 1),
                         u"行目の「***終了***」でゲームが終わるため、ここから後の行はどこからも実行されません。"
                         u"続ける内容は別のページに移し、ページ移動か選択肢でそこへ移動させてください。"}));
        return;
    }
}

namespace {

// Windows finds a file whatever the case of its ASCII letters: names are
// hashed and compared with those letters made small.
char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

struct AsciiCaseHash {
    std::size_t operator()(std::u16string_view name) const
    {
        std::size_t hash = 1469598103934665603ull;
        for (char16_t c : name)
            hash = (hash ^ asciiLower(c)) * 1099511628211ull;
        return hash;
    }
};

struct AsciiCaseEqual {
    bool operator()(std::u16string_view a, std::u16string_view b) const
    {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return asciiLower(x) == asciiLower(y); });
    }
};

} // namespace

void loadWithoutSave(const ScenarioView& scenario, Reporter& report)
{
    const auto& pages = *scenario.pages;
    bool anyLoad = false;
    for (std::size_t p = 0; p < pages.size() && !anyLoad; ++p)
        anyLoad = scenario.reports(p) && !pages[p]->loads.empty();
    if (!anyLoad)
        return;   // the names saved are not needed
    // A set, so that the rule stays linear in the scenario: it runs again
    // whenever a page's jumps change.
    std::unordered_set<std::u16string_view, AsciiCaseHash, AsciiCaseEqual> saved;
    for (const auto* page : pages)
        for (const auto& name : page->saveNames)
            saved.insert(name);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (!scenario.reports(p))
            continue;
        for (const auto& load : pages[p]->loads) {
            if (saved.count(load.name))
                continue;
            report.add(static_cast<int>(p) + 1, load.line, load.offset, load.length,
                       join({u"「", velmora::quoted(load.name), u"」を読み込みますが、このシナリオには同じ名前の"
                             u"「***セーブ：", velmora::quoted(load.name), u"***」もクイックセーブもありません。"
                             u"セーブと同じ名前にしてください。"}));
        }
    }
}

} // namespace velmora::rules
