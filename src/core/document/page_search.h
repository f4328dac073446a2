#pragma once
// Search and replace across the pages of a scenario. A match lies within one
// line (lines are separated by CR LF); positions count UTF-16 code units.
// Regular expressions follow the ECMAScript syntax of std::regex, matched per
// line on characters (a surrogate pair is one character), so "^" and "$" are
// the ends of a line and "." never takes half a character.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct SearchQuery {
    std::u16string pattern;
    bool regularExpression = false;
    bool caseSensitive = true;   // false folds Latin letters, half- and full-width
};

struct SearchMatch {
    int page = 0;              // from 1
    int line = 0;              // from 1
    int column = 0;            // from 1
    int length = 0;            // code units; 0 for an empty match of an expression
    std::size_t offset = 0;    // of the match in the page text, from 0
    std::u16string context;    // the whole line
};

// Every match of query in pageTexts[1..], in page, line and column order. An
// empty pattern finds nothing. A regular expression that does not compile
// finds nothing and sets *error (when given) to a Japanese message; *error is
// emptied otherwise.
std::vector<SearchMatch> searchPages(const std::vector<std::u16string>& pageTexts, const SearchQuery& query,
                                     std::u16string* error = nullptr);

// The matches in one page text.
std::vector<SearchMatch> searchPage(int page, std::u16string_view text, const SearchQuery& query,
                                    std::u16string* error = nullptr);

// The page text with one match replaced. With a regular expression "$&",
// "$1".."$99" and "$$" in replacement stand for the match, its groups and "$".
// Nothing when the text no longer holds that match at that place (it changed
// since the search).
std::optional<std::u16string> replaceMatch(std::u16string_view pageText, const SearchMatch& match,
                                           const SearchQuery& query, std::u16string_view replacement);

struct ReplaceAllResult {
    std::vector<std::u16string> pageTexts;   // the new texts; slot 0 copied unchanged
    std::vector<int> changedPages;           // ascending
    int replacements = 0;
};

// Every match on every page replaced, in one go: the caller applies the new
// texts as one step (one undo step in the editor).
ReplaceAllResult replaceAll(const std::vector<std::u16string>& pageTexts, const SearchQuery& query,
                            std::u16string_view replacement, std::u16string* error = nullptr);

} // namespace velmora
