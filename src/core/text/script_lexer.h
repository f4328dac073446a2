#pragma once
// Splits one line of an HSP 2.x script (CP932 bytes) into tokens. Comments
// (";", "//", "/* */" on one line) are dropped. Letters of names are folded to
// lower case (HSP does not distinguish case); bytes of double-byte characters
// are kept as they are. The player compiles scripts with it, and the HSP 3
// target reads the authors' formulas with it, so both read them alike.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class Tok { Ident, Int, Str, Op, Colon, Comma, LParen, RParen, Dot, Bad };

struct Token {
    Tok kind = Tok::Bad;
    std::string_view text;   // Ident: lower-case name; Op: the operator; Bad: the byte;
                             // Str: the decoded bytes, only when the literal has escapes
    std::string_view raw;    // the token as written (a view into the line)
    std::int32_t value = 0;  // Int
    std::size_t begin = 0;   // byte offsets in the line
    std::size_t end = 0;
    bool decoded = false;    // Str: text holds the bytes (escapes were resolved)
    bool closed = false;     // Str: the closing quote is there

    // Str: the bytes of the literal; a view into the line or the store.
    std::string_view bytes() const
    {
        if (decoded)
            return text;
        return raw.substr(1, raw.size() - (closed ? 2 : 1));
    }
};

// The tokens of a line into tokens (cleared first), reusing its storage.
// Views in them point into line and into store, which holds the names that
// had to be folded and the literals that had escapes; both must outlive the
// tokens, and store must not change while they are used.
void tokenizeLine(std::string_view line, std::vector<Token>& tokens, std::string& store);

// True for a CP932 lead byte of a double-byte character.
constexpr bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// HSP's name folding: ASCII letters to lower case, other bytes unchanged.
std::string foldName(std::string_view name);

} // namespace velmora
