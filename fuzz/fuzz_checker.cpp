// Random scenarios through the checker. The first byte picks how the rest is
// read: as raw UTF-16 code units (any text, lone surrogates included), or as a
// small grammar of command heads, arguments, separators and filler so that
// the rules get past their heads. The second byte picks the page whose text,
// and the heading whose entry, an editor would have changed last.
//
// Besides not crashing, the checker must agree with itself: findings come in
// page, line and column order and name pages that exist; and a ScenarioChecker
// brought up to the scenario by re-checking one page or one heading, by sync
// or by growing the page count gives exactly the findings of a full check,
// and so do its findings across pages kept as a change.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/checking/checker.h"
#include "core/text/text.h"
#include "generator/hsp2/hsp2_target.h"

namespace {

using namespace velmora;

constexpr char16_t PageBreak = 0xFFFF;   // in the raw input: the next page begins
constexpr char16_t EntryBreak = 0xFFFE;  // in the raw input: the heading of this page begins

struct Scenario {
    std::vector<std::u16string> pages = {u""};   // slot 0 belongs to no page
    std::vector<std::u16string> headings;
    std::u16string spare;   // the text a page had before the edit: the last piece of input

    void add(char16_t unit, bool& inHeading)
    {
        if (unit == PageBreak) {
            pages.emplace_back();
            headings.emplace_back();
            inHeading = false;
        } else if (unit == EntryBreak) {
            inHeading = true;
        } else if (pages.size() == 1) {
            spare.push_back(unit);
        } else {
            (inHeading ? headings.back() : pages.back()).push_back(unit);
        }
    }
    void add(std::u16string_view piece, bool& inHeading)
    {
        for (const char16_t unit : piece)
            add(unit, inHeading);
    }

    std::vector<std::u16string> entries() const
    {
        std::vector<std::u16string> out;
        for (std::size_t k = 0; k < headings.size(); ++k)
            out.push_back(decimal(static_cast<long long>(k) + 1) + u":" + headings[k]);
        return out;
    }
};

Scenario fromUtf16(const std::uint8_t* data, std::size_t size)
{
    Scenario s;
    bool inHeading = false;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        s.add(static_cast<char16_t>(data[i] | (data[i + 1] << 8)), inHeading);
    return s;
}

// Every head, and the arguments, separators and characters the rules look at.
std::vector<std::u16string> grammarPieces()
{
    std::vector<std::u16string> pieces;
    for (const auto& row : commandKinds())
        if (!row.head.empty())
            pieces.emplace_back(row.head);
    for (const std::u16string_view piece :
         {u"***", u"*", u"：", u":", u"；", u";", u"X", u"x", u"Ｘ", u"->", u"?", u"(", u")", u"D.1", u"D.2", u"A",
          u"=", u"=>", u"<", u"+", u"And", u"Or", u"自作色", u"効果", u"B", u"0", u"1", u"2", u"3", u"12", u"99",
          u"32768", u"-1", u"赤", u"ピンク", u"太字", u"ノーマル", u"bg.bmp", u"a.wav", u"b.mid", u"640", u"\r\n",
          u"\r", u"\n", u"\"", u"\\", u" ", u"　", u"＊", u"あ", u"ＡＢ", u"\u00A5", u"\u2014", u"\U0001F600",
          u"\xD800"})
        pieces.emplace_back(piece);
    pieces.emplace_back(1, EntryBreak);
    return pieces;
}

Scenario fromGrammar(const std::uint8_t* data, std::size_t size)
{
    static const auto pieces = grammarPieces();
    Scenario s;
    bool inHeading = false;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF)
            s.add(PageBreak, inHeading);
        else
            s.add(pieces[data[i] % pieces.size()], inHeading);
    }
    return s;
}


void expect(bool holds)
{
    if (!holds)
        __builtin_trap();
}

void expectOrdered(const Findings& findings, int pageCount)
{
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const auto& d = findings[i].diagnostic;
        expect(d.page >= 1 && d.page <= pageCount);
        expect(d.line >= 0 && d.column >= 0 && (d.endColumn == 0 || d.endColumn >= d.column));
        expect(!d.message.empty());
        if (i == 0)
            continue;
        const auto& p = findings[i - 1].diagnostic;
        expect(p.page < d.page || (p.page == d.page && (p.line < d.line || (p.line == d.line && p.column <= d.column))));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const auto s = (data[0] & 1) ? fromUtf16(data + 2, size - 2) : fromGrammar(data + 2, size - 2);
    const auto entries = s.entries();
    const int count = static_cast<int>(entries.size());

    const auto full = checkScenarioFindings(s.pages, entries);
    expectOrdered(full, count);
    expect(checkScenario(s.pages, entries).size() == full.size());
    if (count == 0)
        return 0;
    const int edited = 1 + data[1] % count;
    const auto at = static_cast<std::size_t>(edited);

    // The page as it was before the edit, then the edit re-checked alone.
    auto before = s.pages;
    before[at] = s.spare;
    ScenarioChecker checker;
    checker.reset(before, entries);
    checker.updatePage(edited, s.pages[at]);
    expect(checker.findings() == full);

    // The findings across pages kept as a change follow the edit, and name
    // exactly the pages whose part of them differs.
    ScenarioChecker kept;
    kept.reset(before, entries);
    kept.refreshAcross();
    std::vector<Findings> old(static_cast<std::size_t>(count) + 1);
    for (int page = 1; page <= count; ++page)
        old[static_cast<std::size_t>(page)] = kept.acrossOf(page);
    kept.updatePage(edited, s.pages[at]);
    const std::vector<int> changed = kept.refreshAcross();
    Findings across;
    std::vector<int> differing;
    for (int page = 1; page <= count; ++page) {
        const Findings& part = kept.acrossOf(page);
        across.insert(across.end(), part.begin(), part.end());
        if (part != old[static_cast<std::size_t>(page)])
            differing.push_back(page);
    }
    expect(across == kept.acrossFindings());
    expect(changed == differing);

    // The same edit found by sync, together with a changed heading.
    auto oldEntries = entries;
    oldEntries[at - 1] = decimal(edited) + u":" + s.spare;
    ScenarioChecker synced;
    synced.reset(before, oldEntries);
    synced.sync(s.pages, entries);
    expect(synced.findings() == full);

    // A heading re-checked alone.
    ScenarioChecker headed;
    headed.reset(s.pages, oldEntries);
    headed.updateEntry(edited, entries[at - 1]);
    expect(headed.findings() == full);

    // The last page added to a scenario without it.
    auto shorter = s.pages;
    shorter.pop_back();
    ScenarioChecker grown;
    grown.reset(shorter, entries);
    grown.setPageCount(count);
    grown.updatePage(count, s.pages.back());
    grown.updateEntry(count, entries.back());
    expect(grown.findings() == full);
    return 0;
}
