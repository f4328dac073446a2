#pragma once
// Recording and replaying journeys (core/files/journey_file.h): the keys played
// headless from the journey's start page, and the transcript as a journey
// keeps it, so that it survives edits that do not change what the player
// sees.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/files/journey_file.h"
#include "core/script_line_origin.h"
#include "player/key_names.h"
#include "player/script_program.h"

namespace velmora::player {

// The key words of a text ("SPACE 2 YES"); nothing when one is not a key word.
std::optional<std::vector<KeyWord>> parseKeyWords(std::u16string_view text);

// A play transcript as a journey keeps it: the places at the ends of lines
// that are not the game's own text lose their script line numbers, which
// change with every edit ("（スクリプト 12 行目、ページ 3 の 2 行目）" becomes
// "（ページ 3 の 2 行目）"; a place with no page goes), and a CR or LF left in
// a line becomes the escape \r or \n, so that every entry is one line.
std::vector<std::u16string> journeyTranscript(std::vector<std::u16string> transcript);

struct JourneyPlay {
    bool played = false;                      // false: the keys could not be read
    bool outOfTime = false;                   // stopped by maxMilliseconds
    std::vector<std::u16string> transcript;   // as a journey keeps it
};

// Plays the journey's keys from its start page; the pictures, sounds and
// saves of gameFolder are read, never written (empty for none). The run may
// take maxMilliseconds of wall-clock time (0: the player's own 60 s).
JourneyPlay playJourney(std::shared_ptr<const Program> program, const ScriptLineTable* lines, const Journey& journey,
                        const std::filesystem::path& gameFolder, std::int64_t maxSteps = 50'000'000,
                        std::int64_t maxMilliseconds = 0);

// Every journey played again and compared with its record.
struct JourneyCheck {
    // For each journey that differs: a line naming it, then the unified diff
    // of its transcript (or why it cannot be played); the count comes last.
    std::vector<std::u16string> report;
    int differing = 0;
    int unchecked = 0;   // left when the time ran out
};

// maxMilliseconds bounds the whole check (0: no bound): once it has passed,
// the journeys left are counted as not played again, and the journey it cut
// short is one of them.
JourneyCheck checkJourneys(std::shared_ptr<const Program> program, const ScriptLineTable* lines,
                           const std::vector<Journey>& journeys, const std::filesystem::path& gameFolder,
                           std::int64_t maxSteps = 50'000'000, std::int64_t maxMilliseconds = 0);

} // namespace velmora::player
