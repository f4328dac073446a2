// The compiled-in CP932 double-byte table against the iconv of the machine
// the tests run on (glibc's CP932 module), pair by pair: every pair of a
// standard lead byte (the user-defined area F0-F9 has rules of its own)
// decodes to what iconv gives, and a pair iconv refuses is refused.
#include "core/text/cp932.h"

#include <gtest/gtest.h>

#if __has_include(<iconv.h>) && !defined(_WIN32)
#include <iconv.h>
#define VELMORA_HAVE_ICONV 1
#endif

#include <string>

namespace velmora {
namespace {

#ifdef VELMORA_HAVE_ICONV
// What iconv decodes the two bytes to, empty when it refuses them.
std::u16string iconvDecode(iconv_t cd, char lead, char trail)
{
    char in[2] = {lead, trail};
    char out[16];
    char* inp = in;
    char* outp = out;
    std::size_t inLeft = 2;
    std::size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
        return {};
    std::u16string text;
    for (char* p = out; p + 1 < outp; p += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
    return text;
}
#endif

TEST(Cp932Iconv, EveryStandardPairDecodesAsIconvDoes)
{
#ifndef VELMORA_HAVE_ICONV
    GTEST_SKIP() << "no iconv on this platform";
#else
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1))
        GTEST_SKIP() << "iconv has no CP932 converter here";
    int pairs = 0;
    int mismatches = 0;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if ((lead > 0x9F && lead < 0xE0) || (lead >= 0xF0 && lead <= 0xF9))
            continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string expected = iconvDecode(cd, bytes[0], bytes[1]);
            std::u16string got;
            const bool ok = decodeCp932(bytes, got);
            if (!ok)
                got.clear();
            if (got != expected && ++mismatches <= 10)
                ADD_FAILURE() << std::hex << "pair 0x" << (lead << 8 | trail) << ": compiled "
                              << (got.empty() ? 0u : unsigned(got[0])) << ", iconv "
                              << (expected.empty() ? 0u : unsigned(expected[0]));
            pairs += !expected.empty();
        }
    }
    iconv_close(cd);
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(pairs, 7000);
#endif
}

} // namespace
} // namespace velmora
