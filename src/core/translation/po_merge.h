#pragma once
// Brings a PO catalog up to the scenario as msgmerge brings a translation up
// to a new template: a string found word for word keeps its translation (and
// its flags and comments); a string not found takes the translation of the
// most similar old message, marked fuzzy with that message as its previous
// source ("#|"); old messages no string needs any more stay as obsolete
// ("#~") when they were translated and go when they were not (or when they
// gave their translation to a fuzzy match). Messages come
// in the order their strings first appear, the obsolete ones after them.
#include <optional>
#include <string>
#include <vector>

#include "core/translation/po_catalog.h"
#include "core/translation/scenario_strings.h"

namespace velmora::translation {

struct MergeCounts {
    int translated = 0;   // active messages with a translation that is not fuzzy
    int fuzzy = 0;
    int untranslated = 0;
    int obsolete = 0;
};

struct MergeSettings {
    std::u16string project;    // Project-Id-Version of a new catalog (the scenario's file name)
    std::u16string language;   // Language; empty keeps the old catalog's ("en" for a new one)
    std::u16string now;        // "2027-01-05 04:50+0000", the POT-Creation-Date
};

// old is the catalog read from the file being updated; nothing for a new file.
po::Catalog mergeCatalog(const std::optional<po::Catalog>& old, const std::vector<ScenarioString>& strings,
                         const MergeSettings& settings);

MergeCounts countMessages(const po::Catalog& catalog);

// The present time as gettext writes it in headers: "2027-01-05 04:50+0000" (UTC).
std::u16string headerDateNow();

// Similarity of two texts as gettext measures it: twice the length of their
// longest common subsequence over the sum of their lengths, from 0 to 1.
// Gives 0 without computing when the result cannot reach atLeast.
double similarity(std::u16string_view a, std::u16string_view b, double atLeast = 0);

// The threshold at which msgmerge takes an old message as a fuzzy match.
inline constexpr double FuzzyThreshold = 0.6;

} // namespace velmora::translation
