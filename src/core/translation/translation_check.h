#pragma once
// The findings of a translation against its scenario: fuzzy lines, messages
// translated for lines the scenario no longer has, translated text lines
// wider than the screen at the font in force, characters the script's code
// page cannot hold and text that would change the statement printing it.
// Findings carry the page and line of the scenario line in translation.
#include <functional>
#include <string>
#include <vector>

#include "core/checking/checker.h"
#include "core/translation/po_catalog.h"
#include "core/translation/translated_scenario.h"

namespace velmora::translation {

// The font a text line is printed in: the last font command before it in
// page order (the game keeps a font across pages), the engine's default
// (face "", size 12, style 0) before any.
struct FontInForce {
    std::u16string face;
    int size = 12;
    int style = 0;
    bool operator==(const FontInForce&) const = default;
};

// The width in pixels the game takes to print text (CP932-encodable) in font.
using TextWidth = std::function<int(std::u16string_view text, const FontInForce& font)>;

// Printing starts this far from the left edge (the page's text position).
inline constexpr int TextLeft = 10;
inline constexpr int ScreenWidth = 640;

struct TranslationFindings {
    Findings findings;          // ordered by page and line; stale messages (page 0) last
    TranslationCounts counts;   // of lines, as build counts them
};

// width may be empty: the too-wide check is then left out.
TranslationFindings checkTranslation(const std::vector<std::u16string>& pageTexts, const po::Catalog& catalog,
                                     const TextWidth& width);

// The rule ids, in the order a line's findings come.
std::vector<std::string_view> translationRuleIds();

} // namespace velmora::translation
