/*
 * Turns journeys into line-based text and back, and rewrites the page numbers in them. Reading
 * takes two passes: the first checks the raw bytes of each line, the second builds the list,
 * adding each line to the journey begun last. The file functions wrap this with a size limit on
 * both sides and a replacing write. renumberJourneyFile chains them: read, renumber in memory,
 * write the whole file again.
 */
#include "core/files/journey_file.h"

#include <set>

#include "core/files/atomic_file.h"
#include "core/files/bounded_read.h"
#include "core/text/message_text.h"
#include "core/text/text.h"

namespace velmora {

namespace {

// Written at the top of each file but not demanded by the reader, which passes over "#" lines and
// checks only those that begin with HeaderWords.
constexpr std::u16string_view Header = u"# Velmora journeys 1";
constexpr std::string_view HeaderWords = "# Velmora journeys";
constexpr std::string_view Version = "1";
constexpr std::u16string_view JourneyWord = u"journey ";
constexpr std::u16string_view StartWord = u"start ";
constexpr std::u16string_view KeysWord = u"keys";
constexpr std::u16string_view TranscriptMark = u"| ";
// Journey files are small; anything larger is not one.
constexpr std::uintmax_t LargestJourneyFile = 64u << 20;

std::optional<int> pageNumber(std::u16string_view digits)
{
    // Five digits at most keep n below 100000, so the sum cannot overflow. A leading zero is
    // refused ("07"), and "0" alone falls to the range check at the end.
    if (digits.empty() || digits.size() > 5 || (digits.size() > 1 && digits[0] == u'0'))
        return std::nullopt;
    int n = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c - u'0');
    }
    return n >= 1 && n <= 32767 ? std::optional<int>(n) : std::nullopt;
}

// A page the table does not cover, or one marked deleted, keeps its number. With newNumber {1, 0,
// 2} page 3 becomes 2, while pages 2 and 9 stay as they are.
int renumbered(int page, const std::vector<int>& newNumber)
{
    if (page < 1 || page > static_cast<int>(newNumber.size()) || newNumber[page - 1] == 0)
        return page;
    return newNumber[page - 1];
}

std::u16string renumberLine(const std::u16string& line, const std::vector<int>& newNumber)
{
    if (const auto page = pageEnteredIn(line))
        return pageEnteredLine(renumbered(*page, newNumber));
    // Only the place at the end of the line is worded anew; the text before at->start is carried
    // over unchanged.
    auto at = placeAtEnd(line);
    if (!at || at->place.page == 0)
        return line;
    at->place.page = renumbered(at->place.page, newNumber);
    return line.substr(0, at->start) + placeText(at->place);
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isUtf8(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[at]);
        if (c < 0x80) {
            ++at;
            continue;
        }
        // C0 and C1 could only begin overlong forms and F5 upward would pass U+10FFFF, so they get
        // length 0, as do stray continuation bytes.
        const std::size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (length == 0 || at + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[at + k]) & 0xC0) != 0x80)
                return false;
        // The second byte settles what the lead byte leaves open: after E0 and F0 a low one is
        // overlong, after ED a high one is a surrogate (ED A0 80 would be U+D800), after F4 a high
        // one is past the last code point. Length is at least 2 here, so the byte exists.
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) || (c == 0xF0 && second < 0x90) ||
            (c == 0xF4 && second > 0x8F))
            return false;
        at += length;
    }
    return true;
}

Diagnostic lineError(int line, std::u16string message)
{
    Diagnostic d;
    d.line = line;
    d.message = std::move(message);
    return d;
}

} // namespace

std::filesystem::path journeyPathFor(const std::filesystem::path& scenario)
{
    std::filesystem::path path = scenario;
    return path.replace_extension(".journeys");
}

std::string writeJourneys(const std::vector<Journey>& journeys)
{
    // Line by line into UTF-8: a long record is not held twice over.
    std::string out = toUtf8(Header) + "\n";
    for (const Journey& j : journeys) {
        out += "\n" + toUtf8(JourneyWord) + toUtf8(j.name) + "\n";
        out += toUtf8(StartWord) + toUtf8(decimal(j.startPage)) + "\n";
        // No keys gives a bare "keys" without a trailing space, a form the reader accepts.
        out += toUtf8(KeysWord) + (j.keys.empty() ? "" : " " + toUtf8(j.keys)) + "\n";
        const std::string mark = toUtf8(TranscriptMark);
        for (const auto& line : j.transcript) {
            // The mark goes before empty lines too, and it keeps a transcript line that reads like
            // "start 3" from being taken for a statement.
            out += mark;
            out += toUtf8(line);
            out += '\n';
        }
    }
    return out;
}

std::optional<std::vector<Journey>> readJourneys(std::string_view utf8, Diagnostic* error)
{
    // What would not come back the same when the file is written again is
    // refused, with its line: another encoding, lines ended by CR alone,
    // a later version of the format.
    int lineNumber = 1;
    for (std::size_t at = 0; at < utf8.size(); ++lineNumber) {
        std::size_t end = utf8.find('\n', at);
        if (end == std::string_view::npos)
            end = utf8.size();
        std::string_view line = utf8.substr(at, end - at);
        // After a last line without LF this lands one past the size; the loop condition ends
        // there. A final LF does not count as one more empty line.
        at = end + 1;
        while (line.ends_with('\r'))
            line.remove_suffix(1);
        auto refuse = [&](std::u16string message) -> std::optional<std::vector<Journey>> {
            if (error)
                *error = lineError(lineNumber, std::move(message));
            return std::nullopt;
        };
        // CRs at the end are already stripped, so one still found here stands between other
        // characters.
        if (line.find('\r') != std::string_view::npos)
            return refuse(u"行の途中に CR があります。行の終わりは LF か CR LF にしてください");
        // Checking line by line misses nothing: an LF byte is never part of a longer UTF-8
        // sequence, and a sequence cut by one fails as too short.
        if (!isUtf8(line))
            return refuse(u"UTF-8 として読めないバイトがあります。道の記録は UTF-8 で保存してください");
        // The rest must be exactly a space and the version, so "# Velmora journeys 12" is refused
        // as well. This holds for such a line anywhere in the text, not just the first.
        if (line.starts_with(HeaderWords) && line.substr(HeaderWords.size()) != std::string(" ") + std::string(Version))
            return refuse(u"この版の道の記録は読めません (「" + shownInput(fromUtf8(line)) + u"」。読めるのは版 " +
                          fromUtf8(Version) + u")");
    }
    std::u16string text = fromUtf8(utf8);
    std::vector<Journey> journeys;
    std::set<std::u16string> names;
    auto fail = [&](int line, std::u16string message) -> std::optional<std::vector<Journey>> {
        if (error)
            *error = lineError(line, std::move(message));
        return std::nullopt;
    };
    std::size_t at = 0;
    // Splits lines as the first pass does, so line numbers in both kinds of error count alike.
    for (int number = 1; at < text.size(); ++number) {
        std::size_t end = text.find(u'\n', at);
        if (end == std::u16string::npos)
            end = text.size();
        std::u16string_view line(text.data() + at, end - at);
        at = end + 1;
        // CR LF ends a line too; so does any run of CRs before the LF (a
        // value never ends in CR, so every journey written reads back the same).
        while (line.ends_with(u'\r'))
            line.remove_suffix(1);
        if (line.starts_with(JourneyWord)) {
            Journey j;
            j.name = std::u16string(line.substr(JourneyWord.size()));
            if (j.name.empty())
                return fail(number, u"道の名前がありません");
            // Names are compared exactly; the set lets a repeat be reported at its second
            // "journey" line.
            if (!names.insert(j.name).second)
                return fail(number, u"同じ名前の道「" + j.name + u"」が二つあります");
            journeys.push_back(std::move(j));
        } else if (line.starts_with(TranscriptMark) || line == u"|") {
            if (journeys.empty())
                return fail(number, u"道の外に記録の行があります");
            // A bare "|" stands for an empty line, as when trailing blanks were stripped. It is
            // shorter than the mark, and without the min substr would throw for a start past the
            // end.
            journeys.back().transcript.emplace_back(line.substr(std::min(line.size(), TranscriptMark.size())));
        } else if (line.starts_with(StartWord) && !journeys.empty() && journeys.back().transcript.empty()) {
            // Reached only before the first transcript line; a later "start" or "keys" falls
            // through to the error at the bottom. A repeated one replaces the earlier value.
            auto page = pageNumber(line.substr(StartWord.size()));
            if (!page)
                return fail(number, u"開始ページは 1 から 32767 の数で書いてください");
            journeys.back().startPage = *page;
        } else if ((line == KeysWord || line.starts_with(u"keys ")) && !journeys.empty() &&
                   journeys.back().transcript.empty()) {
            // Skips the word and one space: "keys 1 SPACE" gives "1 SPACE". For a bare "keys" the
            // min stops at its end and the result is empty.
            journeys.back().keys = std::u16string(line.substr(std::min(line.size(), KeysWord.size() + 1)));
        } else if (!line.empty() && !line.starts_with(u"#")) {
            return fail(number, u"この行は道の記録として読めません");
        }
    }
    return journeys;
}

std::optional<std::vector<Journey>> readJourneyFile(const std::filesystem::path& path, Diagnostic* error)
{
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status))
        return std::vector<Journey>{};
    ReadFailure failure;
    const auto bytes = readBoundedFile(path, LargestJourneyFile, &failure);
    if (!bytes) {
        if (error)
            *error = lineError(0, u"道の記録のファイルを読めません: " + readFailureReason(failure));
        return std::nullopt;
    }
    return readJourneys(*bytes, error);
}

bool writeJourneyFile(const std::filesystem::path& path, const std::vector<Journey>& journeys, std::string* reason)
{
    const std::string text = writeJourneys(journeys);
    // A file the reader would refuse is never written: the journeys in it
    // could not be replayed, nor another one recorded beside them.
    if (text.size() > LargestJourneyFile) {
        if (reason)
            *reason = toUtf8(u"記録が " + sizeText(text.size()) + u" になり、読み込める大きさの上限 " +
                             sizeText(LargestJourneyFile) + u" を超えます。道を短くするか、記録する道を分けてください");
        return false;
    }
    AtomicFile file(path);
    // The order matters: commit is reached only after open and write both succeeded, so a partial
    // text does not replace the old file.
    if (!file.open() || !file.write(text) || !file.commit()) {
        if (reason)
            *reason = file.error();
        return false;
    }
    return true;
}

void renumberJourneys(std::vector<Journey>& journeys, const std::vector<int>& newNumber)
{
    // Each number is looked up once in the old numbering, so swaps work: {2, 1} exchanges pages 1
    // and 2. Apply a table once per restructuring; a second call here would swap them back.
    for (Journey& j : journeys) {
        if (j.startPage >= 1 && j.startPage <= static_cast<int>(newNumber.size()) && newNumber[j.startPage - 1] != 0)
            j.startPage = newNumber[j.startPage - 1];
        for (auto& line : j.transcript)
            line = renumberLine(line, newNumber);
    }
}

bool renumberJourneyFile(const std::filesystem::path& scenario, const std::vector<int>& newNumber, std::string* reason)
{
    std::filesystem::path path = journeyPathFor(scenario);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return true;
    Diagnostic error;
    auto journeys = readJourneyFile(path, &error);
    if (!journeys) {
        if (reason)
            *reason = toUtf8(error.message);
        return false;
    }
    renumberJourneys(*journeys, newNumber);
    // Journey holds no "#" or blank lines, so the file comes back in the layout of writeJourneys,
    // without any such lines added by hand.
    return writeJourneyFile(path, *journeys, reason);
}

} // namespace velmora
