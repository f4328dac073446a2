#include "core/checking/checker_page.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/grammar/command_line.h"
#include "core/grammar/command_markup.h"

namespace velmora {

namespace {

// The first position from i on whose character is at most U+005C (every
// character the page split looks at is), noting whether the characters passed
// include one from U+0080. Most Japanese text has no such low character, so
// eight characters are tested at a time where the processor allows.
std::size_t skipPlain(const char16_t* data, std::size_t i, std::size_t size, bool& nonAscii)
{
#if defined(__SSE2__)
    const __m128i low = _mm_set1_epi16(0x5C);
    const __m128i ascii = _mm_set1_epi16(0x7F);
    for (; i + 8 <= size; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        // Saturating subtraction gives zero exactly for the characters at most the bound.
        const __m128i isLow = _mm_cmpeq_epi16(_mm_subs_epu16(chunk, low), _mm_setzero_si128());
        const __m128i isAscii = _mm_cmpeq_epi16(_mm_subs_epu16(chunk, ascii), _mm_setzero_si128());
        const int lowBits = _mm_movemask_epi8(isLow);
        if (lowBits != 0) {
            const int first = __builtin_ctz(static_cast<unsigned>(lowBits)) / 2;
            const int asciiBits = _mm_movemask_epi8(isAscii);
            // Characters before the first low one.
            const int before = (1 << (first * 2)) - 1;
            nonAscii = nonAscii || ((~asciiBits) & before) != 0;
            return i + static_cast<std::size_t>(first);
        }
        nonAscii = nonAscii || _mm_movemask_epi8(isAscii) != 0xFFFF;
    }
#endif
    for (; i < size && data[i] > u'\\'; ++i)
        nonAscii = nonAscii || data[i] >= 0x80;
    return i;
}

} // namespace

PageLines splitPage(int page, std::u16string_view text)
{
    PageLines out;
    out.page = page;
    // One pass finds the line ends and notes the rare characters.
    std::size_t start = 0;
    std::uint8_t marks = 0;
    const auto size = text.size();
    const char16_t* data = text.data();
    for (std::size_t i = 0; i < size;) {
        bool nonAscii = false;
        i = skipPlain(data, i, size, nonAscii);
        if (nonAscii)
            marks |= HasNonAscii;
        if (i >= size)
            break;
        const char16_t c = data[i];
        if (c == u'"')
            marks |= HasQuote;
        else if (c == u'\\')
            marks |= HasBackslash;
        else if (c == u'\r' && i + 1 < size && data[i + 1] == u'\n') {
            out.lines.push_back(text.substr(start, i - start));
            out.marks.push_back(marks);
            marks = 0;
            start = i + 2;
            ++i;
        }
        ++i;
    }
    out.lines.push_back(text.substr(start));
    out.marks.push_back(marks);

    out.kinds.reserve(out.lines.size());
    out.inCondition.reserve(out.lines.size());
    bool open = false;
    for (const auto line : out.lines) {
        const auto kind = classifyLine(line);
        out.kinds.push_back(kind);
        out.inCondition.push_back(open);
        if (kind == CommandKind::ConditionStart)
            open = true;
        else if (kind == CommandKind::ConditionEnd)
            open = false;
    }
    return out;
}

namespace {

bool byPosition(const Finding& a, const Finding& b)
{
    if (a.diagnostic.line != b.diagnostic.line)
        return a.diagnostic.line < b.diagnostic.line;
    return a.diagnostic.column < b.diagnostic.column;
}

// A page number that names a label "*Page" + number: decimal digits without
// leading zeros. Others are reported by the page-target rule.
bool readTarget(std::u16string_view number, long& target)
{
    if (!isDecimalDigits(number) || (number.size() > 1 && number[0] == u'0'))
        return false;
    if (number.size() > 9) {
        target = 1'000'000'000;   // far beyond any page count
        return true;
    }
    target = 0;
    for (char16_t c : number)
        target = target * 10 + (c - u'0');
    return true;
}

NamedArgument named(const PageLines& page, std::size_t index, FieldSpan span)
{
    const auto line = page.lines[index];
    return {static_cast<int>(index) + 1, span.offset, span.length, page.kinds[index],
            std::u16string(spanText(line, span))};
}

// Save names, loads and the files named, for the rules across pages.
void collectNames(const PageLines& page, std::size_t index, PageSummary& summary)
{
    const auto kind = page.kinds[index];
    const auto line = page.lines[index];
    switch (kind) {
    case CommandKind::DataSave:
    case CommandKind::QuickSaveOn:
    case CommandKind::DataLoad: {
        const auto span = quotedField(cutCommandLine(line, kind));
        if (!span)
            return;
        if (kind == CommandKind::DataLoad)
            summary.loads.push_back(named(page, index, *span));
        else
            summary.saveNames.emplace_back(spanText(line, *span));
        return;
    }
    case CommandKind::BackgroundImage:
    case CommandKind::Character:
    case CommandKind::SoundEffect:
    case CommandKind::Bgm: {
        const auto span = quotedField(cutCommandLine(line, kind));
        if (span && span->length > 0)
            summary.media.push_back(named(page, index, *span));
        return;
    }
    default: return;
    }
}

void collectLinks(const PageLines& page, PageSummary& summary)
{
    summary.links.clear();
    summary.saveNames.clear();
    summary.loads.clear();
    summary.media.clear();
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        const auto kind = page.kinds[i];
        collectNames(page, i, summary);
        if (kind != CommandKind::PageMove && kind != CommandKind::ChoiceBranch)
            continue;
        const auto span = cutCommandLine(page.lines[i], kind).span(Field::Target);
        long target = 0;
        if (readTarget(spanText(page.lines[i], span), target))
            summary.links.push_back({static_cast<int>(i) + 1, span.offset, span.length, target});
    }
}

} // namespace

void checkPageText(int page, std::u16string_view text, Findings& out, PageSummary& summary)
{
    const auto lines = splitPage(page, text);
    const auto first = out.size();
    Reporter report(out);
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
        for (const auto* rule : lineRulesFor(lines.kinds[i])) {
            report.setRule(rule->id, rule->severity);
            rule->line(lines, i, report);
        }
    }
    for (const auto& rule : checkRules()) {
        if (!rule.page)
            continue;
        report.setRule(rule.id, rule.severity);
        rule.page(lines, report);
    }
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), byPosition);
    summary.empty = text.empty();
    collectLinks(lines, summary);
}

std::u16string_view headingOfEntry(std::u16string_view entry)
{
    // The page list finds the number's colon at positions 2 to 5, else takes 6.
    std::size_t colon = 5;
    for (std::size_t p = 1; p <= 4; ++p) {
        if (p < entry.size() && entry[p] == u':') {
            colon = p;
            break;
        }
    }
    return colon + 1 <= entry.size() ? entry.substr(colon + 1) : std::u16string_view{};
}

void checkHeading(int page, std::u16string_view heading, Findings& out)
{
    const auto first = out.size();
    Reporter report(out);
    for (const auto& rule : checkRules()) {
        if (!rule.heading)
            continue;
        report.setRule(rule.id, rule.severity);
        rule.heading(page, heading, report);
    }
    // Each rule reports in column order; the rules' findings interleave.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), byPosition);
}

void checkAcrossPages(const ScenarioView& scenario, Findings& out)
{
    Reporter report(out);
    for (const auto& rule : checkRules()) {
        if (!rule.scenario)
            continue;
        report.setRule(rule.id, rule.severity);
        rule.scenario(scenario, report);
    }
}

} // namespace velmora
