#pragma once
// What the scripts of the examples and of the benchmark scenario must be,
// byte for byte, wherever they are generated: the size and a 64-bit FNV-1a
// hash of each, taken from the Linux build. The command-line and the editor
// tests check them on every platform, so a Windows build that wrote one byte
// differently would fail there.
#include <cstdint>
#include <string_view>

namespace velmora::testing {

struct ScriptFingerprint {
    std::size_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const ScriptFingerprint&) const = default;
};

inline ScriptFingerprint fingerprintOf(std::string_view bytes)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return {bytes.size(), h};
}

inline constexpr ScriptFingerprint SampleScript{8241, 0x14b3ff58dea6a7c1ull};
inline constexpr ScriptFingerprint BranchingScript{6772, 0xda4802c2a7b30f1full};
inline constexpr ScriptFingerprint BenchmarkScript{22177892, 0x573c6b5178af5764ull};

} // namespace velmora::testing
