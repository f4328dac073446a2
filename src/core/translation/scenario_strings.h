#pragma once
// What the player reads: every text line that is not blank, and the text of
// every title command. A string is keyed by its own text (titles under the
// context "タイトル"), never by where it stands, so that inserting, deleting
// and moving pages never detaches a translation; identical strings are one
// string with all their places.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::translation {

// The msgctxt of the title commands' texts; text lines have none.
inline constexpr std::u16string_view TitleContext = u"タイトル";

enum class StringKind { TextLine, Title };

struct StringPlace {
    int page = 0;   // from 1
    int line = 0;   // from 1 in the page
    bool operator==(const StringPlace&) const = default;
};

struct ScenarioString {
    StringKind kind = StringKind::TextLine;
    std::u16string text;
    std::vector<StringPlace> places;   // in page and line order

    std::u16string_view context() const { return kind == StringKind::Title ? TitleContext : std::u16string_view(); }
};

// One string where it stands: its page line, and the part of the line that
// is the string (all of a text line; the title between its head and the
// closing mark).
struct StringAt {
    StringKind kind;
    StringPlace place;
    std::u16string_view line;
    std::size_t offset = 0;
    std::size_t length = 0;
    std::u16string_view text() const { return line.substr(offset, length); }
};

// Calls visit(const StringAt&) for each string of pageTexts[1..] (slot 0 is
// ignored) in page and line order.
template <class Visit>
void forEachString(const std::vector<std::u16string>& pageTexts, Visit&& visit);

// The strings in the order they first appear.
std::vector<ScenarioString> scenarioStrings(const std::vector<std::u16string>& pageTexts);

// "3:12": a place as a PO reference.
std::u16string referenceText(StringPlace place);

// Where one line's string stands, if the line has one.
bool stringInLine(std::u16string_view line, StringAt& at);

} // namespace velmora::translation

#include "core/text/page_line_reader.h"

template <class Visit>
void velmora::translation::forEachString(const std::vector<std::u16string>& pageTexts, Visit&& visit)
{
    for (std::size_t page = 1; page < pageTexts.size(); ++page) {
        PageLineReader lines(pageTexts[page]);
        std::u16string_view line;
        for (int number = 1; lines.next(line); ++number) {
            StringAt at{StringKind::TextLine, {static_cast<int>(page), number}, line};
            if (stringInLine(line, at))
                visit(static_cast<const StringAt&>(at));
        }
    }
}
