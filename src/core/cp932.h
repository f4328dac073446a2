#pragma once
// The one place where text becomes code page 932 bytes and back.
// Behaves as Windows does without best-fit mapping: characters that cannot be
// held are reported, never replaced; invalid byte sequences are reported with
// their offset, never skipped.
// The tables are built from the system's CP932 converter (glibc iconv) on the
// first call; every function throws std::runtime_error when it is missing.
// All functions may be called from any thread.
#include <cstddef>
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

// Every character of text that CP932 cannot hold, in order.
std::vector<Unmappable> findUnmappable(std::u16string_view text);

// True when CP932 can hold the character.
bool isCp932Mappable(char32_t codePoint);

// Appends the UTF-16 text of bytes to out. On an invalid or cut-off sequence,
// stops, sets *errorOffset (when given) to its byte offset and returns false.
bool decodeCp932(std::string_view bytes, std::u16string& out, std::size_t* errorOffset = nullptr);

} // namespace velmora
