#pragma once
// The scenario in another language: each string with a translation that is
// not fuzzy replaced by it, the source text everywhere else. The generator
// then writes the script from these page texts as from any others, so the
// translated text is written exactly as source text is.
//
// A translation that would change the statement it is printed by (a line
// break, a text line beginning with "***", a "\" that takes the closing
// double quote, a double quote in a title) or that holds a character the
// script's code page cannot hold is refused, with the page, the line and
// the character.
#include <optional>
#include <string>
#include <vector>

#include "core/diagnostic.h"
#include "core/translation/po_catalog.h"
#include "core/translation/scenario_strings.h"

namespace velmora::translation {

// The active translations of a catalog, looked up by a string's kind and text.
class TranslationTable {
public:
    explicit TranslationTable(const po::Catalog& catalog);
    // The message of a string (obsolete ones are not looked at); null when none.
    const po::Entry* message(StringKind kind, std::u16string_view text) const;
    // Its translation when it has one that is not fuzzy.
    std::optional<std::u16string_view> translation(StringKind kind, std::u16string_view text) const;

private:
    std::vector<std::pair<std::pair<bool, std::u16string_view>, const po::Entry*>> sorted_;
};

// Where a translation would break the statement that prints it, and why;
// nothing when it is safe. offset counts UTF-16 code units in translation.
struct StatementBreak {
    std::size_t offset = 0;
    std::size_t length = 1;
    std::u16string message;
};
std::optional<StatementBreak> statementBreak(std::u16string_view translation, StringKind kind);

// The first character of text the script's code page cannot hold.
struct UnencodableCharacter {
    std::size_t offset = 0;
    std::size_t length = 1;
    char32_t character = 0;
};
std::optional<UnencodableCharacter> unencodableCharacter(std::u16string_view text);
// 訳の文字「∀」(U+2200) は… : what is said of such a character.
std::u16string unencodableMessage(char32_t character);

// What refuses a translation at a place, as a finding with the page, the line
// and the columns of the character in the line as it would be written
// (for a text line, columns of the translation itself). Empty when none.
Diagnostics translationProblems(const StringAt& at, std::u16string_view translation);

struct TranslationCounts {
    int translated = 0;     // places written in translation
    int fuzzy = 0;          // places whose translation is fuzzy (source written)
    int untranslated = 0;   // places without a translation
};

struct TranslatedScenario {
    std::vector<std::u16string> pageTexts;   // slot 0 as given
    Diagnostics errors;                      // in page and line order; pageTexts is empty when there are any
    TranslationCounts counts;
};

TranslatedScenario translateScenario(const std::vector<std::u16string>& pageTexts, const po::Catalog& catalog);

} // namespace velmora::translation
