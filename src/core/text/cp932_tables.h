#pragma once
// Lookup tables behind the CP932 codec. Private to cp932*.cpp.
#include <array>
#include <cstdint>
#include <vector>

namespace velmora::cp932 {

enum class ByteKind : std::uint8_t { Single, Lead, Invalid };

// Marks a UTF-16 code unit that code page 932 cannot hold.
inline constexpr std::uint16_t kNoCode = 0xFFFF;

struct Tables {
    std::array<ByteKind, 256> kind{};      // what a byte is when it starts a character
    std::array<char16_t, 256> single{};    // the character of a Single byte
    std::vector<char16_t> pair;            // [lead << 8 | trail] -> character; 0 = no character
    std::vector<std::uint16_t> code;       // [UTF-16 code unit] -> 0x00..0xFF, 0x8140..0xFCFC or kNoCode
};

// Built once, on first use, from the double-byte table compiled in (made
// from the build machine's iconv); the same tables serve every thread.
const Tables& tables();

} // namespace velmora::cp932
