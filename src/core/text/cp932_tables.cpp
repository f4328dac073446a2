#include "core/text/cp932_tables.h"

#include "core/text/cp932_private_use.h"

namespace velmora::cp932 {

namespace {

bool isLeadByte(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isTrailByte(unsigned b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
// F040-F9FC is the user-defined area, which has no standard characters
// (cp932_private_use.h adds Windows' private-use ones).
bool isUserDefinedLead(unsigned b) { return b >= 0xF0 && b <= 0xF9; }

// Every double-byte code with its character, as the build machine's iconv
// decodes them (generated at build time, in code order).
struct PairEntry {
    std::uint16_t code;
    char16_t character;
};
constexpr PairEntry kPairs[] = {
#include "cp932_pairs.inc"
};

void fillSingles(Tables& t)
{
    for (unsigned b = 0; b < 256; ++b) {
        if (b < 0x80) {
            t.kind[b] = ByteKind::Single;
            t.single[b] = static_cast<char16_t>(b);
        } else if (b >= 0xA1 && b <= 0xDF) {
            t.kind[b] = ByteKind::Single;
            t.single[b] = static_cast<char16_t>(0xFF61 + (b - 0xA1));   // half-width katakana
        } else {
            t.kind[b] = isLeadByte(b) && !isUserDefinedLead(b) ? ByteKind::Lead : ByteKind::Invalid;
        }
    }
}

void fillPairs(Tables& t)
{
    t.pair.assign(0x10000, 0);
    for (const PairEntry& e : kPairs)
        if (t.kind[e.code >> 8] == ByteKind::Lead && isTrailByte(e.code & 0xFF))
            t.pair[e.code] = e.character;
}

// Windows gives a character with several codes the first of: its JIS X 0208
// code, its code in NEC row 87, its code among the IBM extensions FA-FC. The
// NEC-selected copies of the IBM extensions (ED-EE) are never chosen.
int codeRank(unsigned lead)
{
    if (lead == 0x87)
        return 1;
    if (lead >= 0xFA)
        return 2;
    if (lead == 0xED || lead == 0xEE)
        return -1;
    return 0;
}

void fillCodes(Tables& t)
{
    t.code.assign(0x10000, kNoCode);
    for (unsigned b = 0; b < 256; ++b)
        if (t.kind[b] == ByteKind::Single)
            t.code[t.single[b]] = static_cast<std::uint16_t>(b);
    for (int rank = 0; rank <= 2; ++rank)
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            if (t.kind[lead] != ByteKind::Lead || codeRank(lead) != rank)
                continue;
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                char16_t c = t.pair[lead << 8 | trail];
                if (c != 0 && t.code[c] == kNoCode)
                    t.code[c] = static_cast<std::uint16_t>(lead << 8 | trail);
            }
        }
}

Tables build()
{
    Tables t;
    fillSingles(t);
    fillPairs(t);
    fillCodes(t);
    return t;
}

} // namespace

const Tables& tables()
{
    static const Tables built = [] {
        Tables t = build();
        addPrivateUse(t);
        return t;
    }();
    return built;
}

} // namespace velmora::cp932
