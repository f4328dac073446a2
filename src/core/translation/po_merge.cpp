/*
 * Builds an updated catalog from the old one and the scenario's strings, and counts its messages
 * by state. mergeCatalog indexes the old messages by context and id, then gives each string its
 * exact match or else the closest one from bestMatch, and last appends translated leftovers as
 * obsolete. The index, the candidates and the record of used keys hold pointers and views into old
 * and strings, so both must stay unchanged throughout the merge.
 */
#include "core/translation/po_merge.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <tuple>

namespace velmora::translation {

namespace {

using Key = std::pair<std::u16string_view, std::u16string_view>;   // (context, id)

// The key only views the entry's strings. A message without context and one with an empty context
// get the same key.
Key keyOf(const po::Entry& entry)
{
    return {entry.context ? std::u16string_view(*entry.context) : std::u16string_view(), entry.id};
}

// Lines longer than this are matched word for word only: the comparison
// grows with the product of the lengths.
constexpr std::size_t LongestCompared = 2000;

// Counts of each text's code units in 64 buckets: the common subsequence can
// hold no more of a bucket than the text with fewer of it.
using Histogram = std::array<unsigned short, 64>;

Histogram histogramOf(std::u16string_view text)
{
    Histogram h{};
    // Unrelated characters can share a bucket, which can only raise the bound, never lower it. The
    // cap keeps long texts from wrapping the counter; texts short enough to be compared do not
    // reach it.
    for (const char16_t c : text)
        if (h[c & 63] < 0xFFFF)
            ++h[c & 63];
    return h;
}

std::size_t commonBound(const Histogram& a, const Histogram& b)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += std::min(a[i], b[i]);
    return n;
}

std::size_t longestCommonSubsequence(std::u16string_view a, std::u16string_view b)
{
    // Keeps the shorter text in b, so the single row has the smaller length plus one cells.
    if (a.size() < b.size())
        std::swap(a, b);
    std::vector<std::size_t> row(b.size() + 1, 0);
    for (const char16_t x : a) {
        // diagonal holds the previous row's value at j - 1, which row[j - 1] has already lost by
        // then. For "abcd" and "abxd" the result is 3.
        std::size_t diagonal = 0;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = x == b[j - 1] ? diagonal + 1 : std::max(row[j], row[j - 1]);
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Carries the histogram along, so that it is computed once per old message and not again for each
// string.
struct Candidate {
    const po::Entry* entry;
    Histogram histogram;
};

// The translated old message most like text, or none at the threshold.
const po::Entry* bestMatch(std::u16string_view text, std::u16string_view context,
                           const std::vector<Candidate>& candidates)
{
    if (text.size() > LongestCompared)
        return nullptr;
    const auto histogram = histogramOf(text);
    const po::Entry* best = nullptr;
    // Starting at the threshold lets a score of exactly 0.6 win while best is still null: two
    // texts of 5 units with 3 in common give 6 / 10.
    double bestScore = FuzzyThreshold;
    for (const auto& candidate : candidates) {
        const auto& id = candidate.entry->id;
        const auto candidateContext =
            candidate.entry->context ? std::u16string_view(*candidate.entry->context) : std::u16string_view();
        // A translation is not carried from one context to another, so a title is matched with
        // titles only.
        if (candidateContext != context || id.size() > LongestCompared)
            continue;
        const double total = static_cast<double>(id.size() + text.size());
        const double bound = 2.0 * static_cast<double>(commonBound(histogram, candidate.histogram)) / total;
        // The cheap bound spares the quadratic comparison when this candidate cannot win. On a tie
        // the earlier message stays.
        if (bound < bestScore || (bound == bestScore && best))
            continue;
        const double score = 2.0 * static_cast<double>(longestCommonSubsequence(text, id)) / total;
        if (score > bestScore || (score == bestScore && !best)) {
            best = candidate.entry;
            bestScore = score;
        }
    }
    return best;
}

// The empty id and absent context make this entry a header. Fields are appended, so the order of
// the calls is their order in the file.
po::Entry newHeader(const MergeSettings& settings)
{
    po::Entry header;
    header.translations.assign(1, {});
    po::Catalog c;
    c.header = std::move(header);
    c.setHeaderField(u"Project-Id-Version", settings.project);
    c.setHeaderField(u"Report-Msgid-Bugs-To", u"");
    c.setHeaderField(u"POT-Creation-Date", settings.now);
    c.setHeaderField(u"PO-Revision-Date", settings.now);
    c.setHeaderField(u"Last-Translator", u"");
    c.setHeaderField(u"Language-Team", u"");
    c.setHeaderField(u"Language", settings.language.empty() ? u"en" : settings.language);
    c.setHeaderField(u"MIME-Version", u"1.0");
    c.setHeaderField(u"Content-Type", u"text/plain; charset=UTF-8");
    c.setHeaderField(u"Content-Transfer-Encoding", u"8bit");
    c.setHeaderField(u"X-Generator", u"velmora-cli strings");
    return std::move(*c.header);
}

} // namespace

double similarity(std::u16string_view a, std::u16string_view b, double atLeast)
{
    if (a.empty() && b.empty())
        return 1;
    const double total = static_cast<double>(a.size() + b.size());
    // The common subsequence is at most the shorter text: lengths 3 and 9 give no more than 6 / 12
    // = 0.5, below a limit of 0.6.
    if (2.0 * static_cast<double>(std::min(a.size(), b.size())) / total < atLeast)
        return 0;
    return 2.0 * static_cast<double>(longestCommonSubsequence(a, b)) / total;
}

po::Catalog mergeCatalog(const std::optional<po::Catalog>& old, const std::vector<ScenarioString>& strings,
                         const MergeSettings& settings)
{
    po::Catalog merged;
    // An existing header keeps its other fields, such as the translator and revision date.
    if (old && old->header) {
        merged.header = old->header;
        merged.setHeaderField(u"POT-Creation-Date", settings.now);
        if (!settings.language.empty())
            merged.setHeaderField(u"Language", settings.language);
    } else {
        merged.header = newHeader(settings);
    }

    // Old messages by key; a live one before an obsolete one of the same key.
    std::map<Key, const po::Entry*> byKey;
    std::vector<Candidate> candidates;
    if (old) {
        for (const auto& entry : old->entries) {
            if (entry.isHeader())
                continue;
            auto [at, added] = byKey.emplace(keyOf(entry), &entry);
            // Among messages of equal rank the first stays, as emplace does not overwrite.
            if (!added && at->second->obsolete && !entry.obsolete)
                at->second = &entry;
            // Fuzzy messages are candidates too; obsolete ones can only be found by their exact
            // key.
            if (!entry.obsolete && !entry.translation().empty())
                candidates.push_back({&entry, histogramOf(entry.id)});
        }
    }

    std::map<Key, bool> used;
    for (const auto& string : strings) {
        po::Entry entry;
        if (string.kind == StringKind::Title)
            entry.context = std::u16string(TitleContext);
        entry.id = string.text;
        for (const auto place : string.places)
            entry.references.push_back(referenceText(place));
        const Key key{string.context(), string.text};
        // The match may be an obsolete message. The new entry is not marked obsolete, so its
        // translation comes back into use.
        if (const auto found = byKey.find(key); found != byKey.end()) {
            const auto& was = *found->second;
            entry.comments = was.comments;
            entry.flags = was.flags;
            entry.translations = was.translations;
            entry.idPlural = was.idPlural;
            // The previous source explains a fuzzy mark, so it is dropped once the mark is gone.
            if (was.fuzzy()) {
                entry.previousContext = was.previousContext;
                entry.previousId = was.previousId;
            }
            used[key] = true;
        } else if (const auto* like = bestMatch(string.text, string.context(), candidates)) {
            entry.comments = like->comments;
            entry.flags = like->flags;
            entry.setFuzzy(true);
            entry.translations = like->translations;
            entry.previousContext = like->context;
            entry.previousId = like->id;
            // Marks the old message only for the last pass; it stays a candidate and can serve
            // further similar strings.
            used[keyOf(*like)] = true;   // as msgmerge, not kept as obsolete besides
        }
        // An untranslated message still gets one empty msgstr.
        if (entry.translations.empty())
            entry.translations.assign(1, {});
        merged.entries.push_back(std::move(entry));
    }

    if (old) {
        for (const auto& entry : old->entries) {
            if (entry.isHeader() || used.contains(keyOf(entry)) || entry.translation().empty())
                continue;
            // Compares addresses, not contents. Every non-header entry was put in byKey above, so
            // the lookup adds nothing.
            if (byKey[keyOf(entry)] != &entry)
                continue;   // a second message of one key: the first stands for it
            auto gone = entry;
            gone.obsolete = true;
            // The places are gone from the scenario, and the line number belonged to the old file.
            gone.references.clear();
            gone.fileLine = 0;
            merged.entries.push_back(std::move(gone));
        }
    }
    return merged;
}

std::u16string headerDateNow()
{
    using namespace std::chrono;
    // system_clock counts UTC, which is why the offset can be a fixed +0000. Flooring to days and
    // subtracting leaves the time of day.
    const auto now = floor<minutes>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{now - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d+0000", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()));
    // The text is plain ASCII, so each char widens to one UTF-16 unit.
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

MergeCounts countMessages(const po::Catalog& catalog)
{
    MergeCounts counts;
    for (const auto& entry : catalog.entries) {
        // The order of the tests decides the group: an obsolete message counts as obsolete
        // whatever it holds, and a fuzzy one without text counts as untranslated. The header is
        // stored apart and not counted.
        if (entry.obsolete)
            ++counts.obsolete;
        else if (entry.translation().empty())
            ++counts.untranslated;
        else if (entry.fuzzy())
            ++counts.fuzzy;
        else
            ++counts.translated;
    }
    return counts;
}

} // namespace velmora::translation
