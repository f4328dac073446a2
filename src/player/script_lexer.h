#pragma once
// Splits one line of an HSP 2.x script (CP932 bytes) into tokens. Comments
// (";", "//", "/* */" on one line) are dropped. Letters of names are folded to
// lower case (HSP does not distinguish case); bytes of double-byte characters
// are kept as they are.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::player {

enum class Tok { Ident, Int, Str, Op, Colon, Comma, LParen, RParen, Dot, Bad };

struct Token {
    Tok kind = Tok::Bad;
    std::string text;        // Ident: lower-case name; Op: the operator; Str: the decoded bytes; Bad: the byte
    std::string raw;         // Ident: the name as written
    std::int32_t value = 0;  // Int
    std::size_t begin = 0;   // byte offsets in the line
    std::size_t end = 0;
};

std::vector<Token> tokenizeLine(std::string_view line);

// True for a CP932 lead byte of a double-byte character.
inline bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// HSP's name folding: ASCII letters to lower case, other bytes unchanged.
std::string foldName(std::string_view name);

} // namespace velmora::player
