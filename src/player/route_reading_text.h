#pragma once
// The text and JSON forms of the reading figures of a route search (UTF-8).
#include <ostream>
#include <string>

#include "core/text/json_writer.h"
#include "player/route_reading.h"

namespace velmora::player {

// The shortest and longest complete playthrough over all endings; longest is
// none when some ending has no longest way. Both none without endings.
struct Playthroughs {
    std::optional<std::int64_t> shortest, longest;
};
Playthroughs playthroughs(const ReadingReport& reading);

// "0.24": minutes to two decimals.
std::string minutesText(double minutes);

// Keys in the words play --keys takes, separated by spaces; 「(キーなし)」 for none.
std::string keysText(const KeySequence& keys);

// The reading section of the text report, at speed characters a minute.
void printReading(std::ostream& out, const ReadingReport& reading, int speed);
// The members "reading" (one entry per ending) and "readingStory" of the
// JSON report, into its open object.
void writeReadingJson(JsonWriter& json, const ReadingReport& reading, int speed);

} // namespace velmora::player
