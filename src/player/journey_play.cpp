/*
 * Replays recorded journeys and compares what the game shows now with the stored transcript. Each
 * journey's key text is parsed into key words and played in a session of its own; the transcript
 * is then brought into the form a journey keeps, so that a plain text diff decides. The check
 * spends one shared time budget over the journeys in order and stops at the first that exhausts
 * it.
 */
#include "player/journey_play.h"

#include <chrono>

#include "core/text/line_diff.h"
#include "core/text/text.h"
#include "player/play_session.h"

namespace velmora::player {

namespace {

// A line with no place at its end, or whose place names no script line, comes back unchanged.
// Otherwise only the place is written anew; the text before it stays as it was.
std::u16string withoutScriptLine(const std::u16string& line)
{
    auto at = placeAtEnd(line);
    if (!at || !at->place.scriptLine)
        return line;
    at->place.scriptLine.reset();
    return line.substr(0, at->start) + placeText(at->place);
}

} // namespace

// One bad word rejects the whole text, while an empty or all-blank text gives an empty list, which
// is a valid journey without keys. Only the space character separates words, and a run of spaces
// counts as one.
std::optional<std::vector<KeyWord>> parseKeyWords(std::u16string_view text)
{
    std::vector<KeyWord> keys;
    std::string words = toUtf8(text);
    std::size_t at = 0;
    while (at < words.size()) {
        std::size_t start = words.find_first_not_of(' ', at);
        if (start == std::string::npos)
            break;
        std::size_t end = words.find(' ', start);
        if (end == std::string::npos)
            end = words.size();
        auto key = parseKeyWord(std::string_view(words).substr(start, end - start));
        if (!key)
            return std::nullopt;
        keys.push_back(*key);
        at = end;
    }
    return keys;
}

std::vector<std::u16string> journeyTranscript(std::vector<std::u16string> transcript)
{
    for (auto& line : transcript) {
        // A line break left inside a printed text would split the line in
        // the journey file: it is kept as its escape.
        for (std::size_t at; (at = line.find_first_of(u"\r\n")) != std::u16string::npos;)
            line.replace(at, 1, line[at] == u'\r' ? u"\\r" : u"\\n");
        line = withoutScriptLine(line);
    }
    return transcript;
}

JourneyPlay playJourney(std::shared_ptr<const Program> program, const ScriptLineTable* lines, const Journey& journey,
                        const std::filesystem::path& gameFolder, std::int64_t maxSteps, std::int64_t maxMilliseconds)
{
    JourneyPlay play;
    auto keys = parseKeyWords(journey.keys);
    if (!keys)
        return play;
    PlayOptions options{journey.startPage, *keys, maxSteps};
    if (maxMilliseconds > 0)
        options.maxMilliseconds = maxMilliseconds;
    PlaySession session(std::move(program), lines, std::move(options));
    if (!gameFolder.empty())
        session.host().setGameFolder(gameFolder);
    play.played = true;
    PlayResult result = session.run();
    // Only a limit set by the caller counts as running out of time; a run ended by the session's
    // own limit is compared like any other.
    play.outOfTime = result.end == PlayEnd::TimeLimit && maxMilliseconds > 0;
    play.transcript = journeyTranscript(std::move(result.transcript));
    return play;
}

JourneyCheck checkJourneys(std::shared_ptr<const Program> program, const ScriptLineTable* lines,
                           const std::vector<Journey>& journeys, const std::filesystem::path& gameFolder,
                           std::int64_t maxSteps, std::int64_t maxMilliseconds)
{
    JourneyCheck check;
    const auto started = std::chrono::steady_clock::now();
    for (std::size_t k = 0; k < journeys.size(); ++k) {
        const Journey& j = journeys[k];
        std::int64_t left = 0;
        if (maxMilliseconds > 0) {
            const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - started).count();
            left = maxMilliseconds - spent;
        }
        // A remainder of 0 must not reach playJourney, where 0 means that the caller sets no
        // limit. With a limit of 10000 ms and 10000 spent, the journey is marked out of time
        // without being played.
        JourneyPlay play = left < 0 || (maxMilliseconds > 0 && left == 0)
                               ? JourneyPlay{true, true, {}}
                               : playJourney(program, lines, j, gameFolder, maxSteps, left);
        if (play.outOfTime) {
            // The journey at k is itself among those left: 5 journeys stopped at k = 3 leave 2.
            check.unchecked = static_cast<int>(journeys.size() - k);
            check.report.push_back(u"上限の " + decimal(maxMilliseconds / 1000) + u" 秒に達したため、道「" + j.name +
                                   u"」から後の " + decimal(check.unchecked) + u" 本は遊び直していません");
            break;
        }
        const std::u16string name = u"道「" + j.name + u"」";
        if (!play.played) {
            ++check.differing;
            check.report.push_back(name + u": 遊び直せません（キー「" + j.keys + u"」に使えない語があります）");
            continue;
        }
        auto diff = unifiedDiff(j.transcript, play.transcript, name + u"（記録）", name + u"（いま）");
        if (diff.empty())
            continue;
        ++check.differing;
        check.report.push_back(name + u": 表示が記録と違います");
        check.report.insert(check.report.end(), diff.begin(), diff.end());
    }
    const auto total = static_cast<long long>(journeys.size());
    // Matches are what remains: of 5 journeys with 1 differing and 2 unchecked, 2. A journey that
    // could not be played counts as differing.
    std::u16string counts = u"道 " + decimal(total) + u" 本: 記録と同じ " +
                            decimal(total - check.differing - check.unchecked) + u"、違う " + decimal(check.differing);
    if (check.unchecked > 0)
        counts += u"、調べ残し " + decimal(check.unchecked);
    check.report.push_back(counts);
    return check;
}

} // namespace velmora::player
