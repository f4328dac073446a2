/*
 * Translates between the key words a user types and virtual-key codes. For the named keys the two
 * functions are inverses, so a range changed in one must be changed in the other.
 */
#include "player/key_names.h"

#include <algorithm>
#include <cctype>

namespace velmora::player {

std::optional<KeyWord> parseKeyWord(std::string_view word)
{
    std::string w(word);
    std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return std::toupper(c); });
    if (w == "SPACE")
        return KeyWord{KeyWord::Kind::Key, kKeySpace};
    if (w == "ESC")
        return KeyWord{KeyWord::Kind::Key, kKeyEscape};
    // Yes and No leave code at 0, so callers must look at kind before using it.
    if (w == "YES")
        return KeyWord{KeyWord::Kind::Yes};
    if (w == "NO")
        return KeyWord{KeyWord::Kind::No};
    // "7" gives 49 + 6 = 55; "0" is refused.
    if (w.size() == 1 && w[0] >= '1' && w[0] <= '9')
        return KeyWord{KeyWord::Kind::Key, kKeyDigit1 + (w[0] - '1')};
    // "F3" gives 112 + 2 = 114; the length test refuses "F10".
    if (w.size() == 2 && w[0] == 'F' && w[1] >= '1' && w[1] <= '9')
        return KeyWord{KeyWord::Kind::Key, kKeyF1 + (w[1] - '1')};
    return std::nullopt;
}

std::string keyWordName(int code)
{
    if (code == kKeySpace)
        return "SPACE";
    if (code == kKeyEscape)
        return "ESC";
    if (code >= kKeyDigit1 && code < kKeyDigit1 + 9)
        return std::string(1, static_cast<char>('1' + code - kKeyDigit1));
    if (code >= kKeyF1 && code < kKeyF1 + 9)
        return "F" + std::string(1, static_cast<char>('1' + code - kKeyF1));
    // Codes without a word come out as decimal numbers, such as "13".
    return std::to_string(code);
}

} // namespace velmora::player
