#pragma once
// The ways translators cut arguments out of a command line. Positions are
// counted from 1 in UTF-16 code units, as in command lines; nothing here reads
// past either end of the line.
#include <cstddef>
#include <optional>
#include <string_view>

namespace velmora {

// Run to the end: the characters from start up to and including position
// length - 3 (the closing mark is dropped unseen). Empty when the line is
// exactly start + 2 long; nothing when it is shorter, i.e. the line cannot be
// cut and its translation fails.
std::optional<std::u16string_view> cutToEnd(std::u16string_view line, std::size_t start);

// Scan for a star: the characters from start up to the one before the first
// ASCII "*" found from start on. Empty when the star stands at start, when no
// star follows, or when start lies past the end.
std::u16string_view cutToStar(std::u16string_view line, std::size_t start);

// The single character at position, or empty when the line is shorter.
std::u16string_view charAt(std::u16string_view line, std::size_t position);

// Successive scans for separators, each starting after the separator the
// previous one found. A scan that finds nothing gives an empty field and
// leaves the scanner one past the end, so every later scan gives empty too.
class FieldScanner {
public:
    FieldScanner(std::u16string_view line, std::size_t start);

    // The text from the current position up to the character before the first
    // of stops; the scanner moves past that separator.
    std::u16string_view next(std::u16string_view stops);
    std::u16string_view next(char16_t stop) { return next(std::u16string_view(&stop, 1)); }

    // The separator the last scan found and its position (from 1); 0 for both
    // when it found none.
    char16_t stopCharacter() const { return stopCharacter_; }
    std::size_t stopPosition() const { return stopPosition_; }

private:
    std::u16string_view line_;
    std::size_t index_;   // 0-based index of the next character a scan examines
    char16_t stopCharacter_ = 0;
    std::size_t stopPosition_ = 0;
};

} // namespace velmora
