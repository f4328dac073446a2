#include "core/text/cp932_private_use.h"

namespace velmora::cp932 {

namespace {

constexpr unsigned kFirstUserLead = 0xF0;
constexpr unsigned kLastUserLead = 0xF9;
constexpr char16_t kFirstUserCharacter = 0xE000;

struct SingleByte {
    unsigned byte;
    char16_t character;
};

constexpr SingleByte kSingles[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3},
};

} // namespace

void addPrivateUse(Tables& t)
{
    for (const SingleByte& s : kSingles) {
        t.kind[s.byte] = ByteKind::Single;
        t.single[s.byte] = s.character;
        t.code[s.character] = static_cast<std::uint16_t>(s.byte);
    }
    // The user-defined area counts its characters row by row over the trail
    // bytes 0x40-0x7E and 0x80-0xFC.
    char16_t c = kFirstUserCharacter;
    for (unsigned lead = kFirstUserLead; lead <= kLastUserLead; ++lead) {
        t.kind[lead] = ByteKind::Lead;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue;
            const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
            t.pair[code] = c;
            t.code[c] = code;
            ++c;
        }
    }
}

} // namespace velmora::cp932
