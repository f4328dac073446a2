#pragma once
// The key words of --keys: SPACE, 1..9, ESC, F1..F9 (keys pressed at a key
// wait) and YES, NO (answers to a yes/no dialog). Any case.
#include <optional>
#include <string>
#include <string_view>

namespace velmora::player {

struct KeyWord {
    enum class Kind { Key, Yes, No } kind = Kind::Key;
    int code = 0;   // Windows virtual-key code for Kind::Key
};

std::optional<KeyWord> parseKeyWord(std::string_view word);
// The word a route report writes for a key code ("SPACE", "2", "ESC", "F1").
std::string keyWordName(int code);

inline constexpr int kKeySpace = 32;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyDigit1 = 49;   // digits 1..9 are 49..57
inline constexpr int kKeyF1 = 112;      // F1..F9 are 112..120

} // namespace velmora::player
