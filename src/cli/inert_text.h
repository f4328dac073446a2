#pragma once
// What a command prints of the game on standard output (page texts, titles,
// dialog messages, journey names) comes from the scenario. It is written
// inert: every control character but tab and line feed, DEL and the C1
// controls as \xNN, so that no text can clear the reader's terminal, rename
// its window or ring its bell.
#include <ostream>
#include <string>
#include <string_view>

namespace velmora::cli {

// The UTF-8 text with its control characters shown as \xNN (tab and line
// feed kept).
std::string inertText(std::string_view utf8);

// Writes inertText(utf8) and a line feed.
void printInertLine(std::ostream& out, std::string_view utf8);

} // namespace velmora::cli
