#pragma once
// The one place where text becomes code page 932 bytes and back.
// Behaves as Windows does without best-fit mapping: characters that cannot be
// held are reported, never replaced; invalid byte sequences are reported with
// their offset, never skipped. The bytes Windows reads as private-use
// characters (0x80, 0xA0, 0xFD-0xFF, the user-defined area F040-F9FC; see
// cp932_private_use.h) are read and written as Windows does.
// The double-byte table is compiled in, generated at build time from the
// build machine's iconv, so no converter is needed where the program runs.
// All functions may be called from any thread.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct Unmappable {
    std::size_t offset = 0;   // UTF-16 code unit index of the character in the input
    char32_t codePoint = 0;   // the character (a lone surrogate is given as itself)
};

// Appends the CP932 bytes of text to out. On the first character that CP932
// cannot hold, stops, fills *error (when given) and returns false; out then
// holds the bytes of the characters before it.
bool encodeCp932(std::u16string_view text, std::string& out, Unmappable* error = nullptr);

// Encoding into a caller's buffer, for writers that gather bytes of their
// own and encode many short pieces: the tables are looked up once, when the
// encoder is made, and the loops are inline.
class Cp932Encoder {
public:
    Cp932Encoder();

    // Writes the bytes of one code unit at p and moves p past them. False,
    // with nothing written, when CP932 cannot hold it (it never holds a
    // surrogate).
    bool put(char16_t c, char*& p) const
    {
        if (c < 0x80) {
            *p++ = static_cast<char>(c);
            return true;
        }
        const std::uint16_t bytes = code_[c];
        if (bytes == NoCode)
            return false;
        if (bytes > 0xFF)
            *p++ = static_cast<char>(bytes >> 8);
        *p++ = static_cast<char>(bytes & 0xFF);
        return true;
    }

    // Writes the bytes of text at out, which must have room for
    // 2 * text.size() bytes, and moves out past them. On the first character
    // CP932 cannot hold, stops there (out just after the bytes of the
    // characters before it), fills *error (when given) and returns false.
    bool encode(std::u16string_view text, char*& out, Unmappable* error = nullptr) const
    {
        // Locals, so that the byte stores are not taken to change them.
        const char16_t* const in = text.data();
        const std::size_t n = text.size();
        char* p = out;
        std::size_t i = 0;
        while (i < n) {
            // Runs of ASCII, common in scripts, go four code units at a time.
            std::uint64_t units;
            if (i + 4 <= n && (std::memcpy(&units, in + i, sizeof units), (units & 0xFF80FF80FF80FF80u) == 0)) {
                p[0] = static_cast<char>(in[i]);
                p[1] = static_cast<char>(in[i + 1]);
                p[2] = static_cast<char>(in[i + 2]);
                p[3] = static_cast<char>(in[i + 3]);
                p += 4;
                i += 4;
                continue;
            }
            // Otherwise up to the next ASCII code unit one at a time.
            do {
                if (!put(in[i], p)) {
                    out = p;
                    if (error)
                        *error = unmappableAt(text, i);
                    return false;
                }
            } while (in[i++] >= 0x80 && i < n);
        }
        out = p;
        return true;
    }

    // The character that starts at text[offset], as Unmappable names it: a
    // surrogate pair is one character, a lone surrogate is given as itself.
    static Unmappable unmappableAt(std::u16string_view text, std::size_t offset);

private:
    static constexpr std::uint16_t NoCode = 0xFFFF;
    const std::uint16_t* code_;   // [UTF-16 code unit] -> its one or two bytes, or NoCode
};

// Every character of text that CP932 cannot hold, in order.
std::vector<Unmappable> findUnmappable(std::u16string_view text);

// True when CP932 can hold the character.
bool isCp932Mappable(char32_t codePoint);

// Appends the UTF-16 text of bytes to out. On an invalid or cut-off sequence,
// stops, sets *errorOffset (when given) to its byte offset and returns false.
bool decodeCp932(std::string_view bytes, std::u16string& out, std::size_t* errorOffset = nullptr);

// The same into a caller's buffer: out must have room for bytes.size() code
// units and is moved past the units written. On an invalid or cut-off
// sequence, stops there, sets *errorOffset (when given) and returns false.
bool decodeCp932To(std::string_view bytes, char16_t*& out, std::size_t* errorOffset = nullptr);

} // namespace velmora
