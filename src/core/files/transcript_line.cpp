/*
 * Builds the place and page-entry wording of transcript lines and parses it back from the same
 * constants. Parsing eats a string_view from the front: take and readNumber shorten it only when
 * they succeed, and a line or place is accepted only when nothing is left over. placeAtEnd cuts
 * out the last bracketed part and passes its inside to readPlace, the reverse of placeText.
 */
#include "core/files/transcript_line.h"

#include "core/text/text.h"

namespace velmora {

namespace {

constexpr std::u16string_view PageEntered = u"ページ ";
constexpr std::u16string_view PlaceOpen = u"（";
constexpr std::u16string_view PlaceClose = u"）";
constexpr std::u16string_view ScriptHead = u"スクリプト ";
constexpr std::u16string_view ScriptTail = u" 行目";
constexpr std::u16string_view Between = u"、";
constexpr std::u16string_view PageHead = u"ページ ";
constexpr std::u16string_view LineHead = u" の ";
constexpr std::u16string_view LineTail = u" 行目";
constexpr std::u16string_view PageEnd = u" の終わり";

// A number as decimal() writes it (no sign, no leading zero), taken from the
// front of text.
std::optional<int> readNumber(std::u16string_view& text)
{
    std::size_t n = 0;
    while (n < text.size() && text[n] >= u'0' && text[n] <= u'9')
        ++n;
    // Nine digits at most keep value within 999999999, so the sum below cannot overflow a 32-bit
    // int. "0" is read, "07" is not, and text stays untouched on refusal.
    if (n == 0 || n > 9 || (n > 1 && text[0] == u'0'))
        return std::nullopt;
    int value = 0;
    for (std::size_t k = 0; k < n; ++k)
        value = value * 10 + (text[k] - u'0');
    text.remove_prefix(n);
    return value;
}

bool take(std::u16string_view& text, std::u16string_view word)
{
    if (!text.starts_with(word))
        return false;
    text.remove_prefix(word.size());
    return true;
}

// The inside of a place, "スクリプト N 行目、ページ P の L 行目" and its shorter forms.
std::optional<TranscriptPlace> readPlace(std::u16string_view text)
{
    TranscriptPlace place;
    if (take(text, ScriptHead)) {
        place.scriptLine = readNumber(text);
        if (!place.scriptLine || !take(text, ScriptTail))
            return std::nullopt;
        // A script line alone is a whole place; page then stays 0.
        if (text.empty())
            return place;
        if (!take(text, Between))
            return std::nullopt;
    }
    if (!take(text, PageHead))
        return std::nullopt;
    // 0 is refused for page and line because TranscriptPlace uses it for "no page" and "end of the
    // page", which are worded differently.
    const auto page = readNumber(text);
    if (!page || *page == 0)
        return std::nullopt;
    place.page = *page;
    if (take(text, PageEnd))
        return text.empty() ? std::optional(place) : std::nullopt;
    if (!take(text, LineHead))
        return std::nullopt;
    const auto line = readNumber(text);
    if (!line || *line == 0 || !take(text, LineTail) || !text.empty())
        return std::nullopt;
    place.pageLine = *line;
    return place;
}

} // namespace

// The dialog head stops at its opening bracket, since the words inside it vary.
bool isGameTextLine(std::u16string_view line)
{
    return line.starts_with(TextLineHead) || line.starts_with(TitleLineHead) || line.starts_with(DialogLineHead);
}

std::u16string pageEnteredLine(int page) { return std::u16string(PageEntered) + decimal(page); }

std::optional<int> pageEnteredIn(std::u16string_view line)
{
    if (!take(line, PageEntered))
        return std::nullopt;
    auto page = readNumber(line);
    return page && line.empty() ? page : std::nullopt;
}

std::u16string placeText(const TranscriptPlace& place)
{
    std::u16string out;
    if (place.scriptLine)
        out += std::u16string(ScriptHead) + decimal(*place.scriptLine) + std::u16string(ScriptTail);
    if (place.page > 0) {
        if (!out.empty())
            out += Between;
        out += std::u16string(PageHead) + decimal(place.page);
        out += place.pageLine > 0 ? std::u16string(LineHead) + decimal(place.pageLine) + std::u16string(LineTail)
                                  : std::u16string(PageEnd);
    }
    return out.empty() ? out : std::u16string(PlaceOpen) + out + std::u16string(PlaceClose);
}

std::optional<PlaceInLine> placeAtEnd(std::u16string_view line)
{
    if (isGameTextLine(line) || !line.ends_with(PlaceClose))
        return std::nullopt;
    // The last opening bracket counts, so earlier brackets in the message do no harm. It stands
    // before the closing one, so the length below cannot wrap.
    const std::size_t open = line.rfind(PlaceOpen);
    if (open == std::u16string_view::npos)
        return std::nullopt;
    const std::size_t inside = open + PlaceOpen.size();
    auto place = readPlace(line.substr(inside, line.size() - PlaceClose.size() - inside));
    if (!place)
        return std::nullopt;
    return PlaceInLine{open, *place};
}

} // namespace velmora
