#pragma once
// Journeys: recorded playthroughs of a scenario that check themselves. Each
// has a name, the page it starts at, the keys pressed and the transcript the
// player saw. They live beside the scenario in "NAME.journeys", a UTF-8 text
// file with LF line ends meant to diff well:
//
//   # Velmora journeys 1
//
//   journey 左の道
//   start 1
//   keys 1 SPACE SPACE
//   | ページ 1
//   | 文章: 森の入り口に立っている。
//   | 終了: ゲームが終わりました（ページ 4 の 5 行目）
//
// A journey begins with its "journey" line; "start" and "keys" follow (both
// may be left out: page 1, no keys); every transcript line follows behind "| ".
// Blank lines and lines starting with "#" between journeys are ignored.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/diagnostic.h"
#include "core/files/transcript_line.h"

namespace velmora {

struct Journey {
    std::u16string name;
    int startPage = 1;
    std::u16string keys;                      // key words separated by spaces
    std::vector<std::u16string> transcript;   // one entry per line
    bool operator==(const Journey&) const = default;
};

// The journey file of a scenario: its path with the extension replaced.
std::filesystem::path journeyPathFor(const std::filesystem::path& scenario);

std::string writeJourneys(const std::vector<Journey>& journeys);
// Nothing, with the line and the reason in *error, when the text is not a
// journey file (a line outside a journey, a bad start page, a name twice).
std::optional<std::vector<Journey>> readJourneys(std::string_view utf8, Diagnostic* error = nullptr);

// An absent file is an empty list. Writes go beside the file and replace it
// only when complete; false with the reason (UTF-8) in *reason on failure.
std::optional<std::vector<Journey>> readJourneyFile(const std::filesystem::path& path, Diagnostic* error = nullptr);
bool writeJourneyFile(const std::filesystem::path& path, const std::vector<Journey>& journeys,
                      std::string* reason = nullptr);

// Follows a restructuring of the pages: newNumber[old - 1] is the new number
// of each old page, 0 for a deleted one. The start page, the lines that say a
// page was entered ("ページ N") and the places at the end of the lines that
// are not the game's own text ("（ページ N の M 行目）", "（ページ N の終わり）")
// are rewritten (transcript_line.h reads and words them); numbers of deleted
// pages stay, so such a journey fails.
void renumberJourneys(std::vector<Journey>& journeys, const std::vector<int>& newNumber);

// The same for the journey file of a scenario, when there is one. False
// (with the reason) when it exists and could not be read or written.
bool renumberJourneyFile(const std::filesystem::path& scenario, const std::vector<int>& newNumber,
                         std::string* reason = nullptr);

} // namespace velmora
