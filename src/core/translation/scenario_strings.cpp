/*
 * Finds the translatable part of a scenario line and gathers these parts into a list without
 * duplicates. The page walk calls the line test for each line, and the collector merges what it is
 * handed by kind and text.
 */
#include "core/translation/scenario_strings.h"

#include <map>
#include <utility>

#include "core/grammar/command_kind.h"
#include "core/grammar/command_line.h"
#include "core/text/text.h"

namespace velmora::translation {

namespace {

// Blanks alone give the reader nothing to read.
bool isBlank(std::u16string_view text)
{
    for (const char16_t c : text)
        if (c != u' ' && c != u'\t' && c != u'\u3000')
            return false;
    return true;
}

} // namespace

bool stringInLine(std::u16string_view line, StringAt& at)
{
    // Set before the line is classified, so at is modified even when the result is false; only
    // place is left as the caller filled it.
    at.line = line;
    const auto kind = classifyLine(line);
    if (kind == CommandKind::Text) {
        at.kind = StringKind::TextLine;
        at.offset = 0;
        at.length = line.size();
        return !isBlank(line);
    }
    if (kind != CommandKind::Title)
        return false;
    // The title as the statement takes it: the tail, cut as the translator cuts it.
    const auto command = cutCommandLine(line, kind);
    const auto& tail = command.span(Field::Tail);
    if (!tail.found || isBlank(command[Field::Tail]))
        return false;
    at.kind = StringKind::Title;
    at.offset = tail.offset;
    at.length = tail.length;
    return true;
}

std::vector<ScenarioString> scenarioStrings(const std::vector<std::u16string>& pageTexts)
{
    std::vector<ScenarioString> strings;
    std::map<std::pair<StringKind, std::u16string_view>, std::size_t> index;
    forEachString(pageTexts, [&](const StringAt& at) {
        // The index is taken before the push, so it is the new string's slot. Text seen at 1:2 and
        // again at 3:5 gives one string with two places, while a title with the same text stays
        // separate.
        const auto [found, added] = index.emplace(std::make_pair(at.kind, at.text()), strings.size());
        if (added)
            strings.push_back({at.kind, std::u16string(at.text()), {}});
        strings[found->second].places.push_back(at.place);
    });
    return strings;
}

std::u16string referenceText(StringPlace place)
{
    return decimal(place.page) + u":" + decimal(place.line);
}

} // namespace velmora::translation
