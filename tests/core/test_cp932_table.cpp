// The codec against Microsoft's published table of code page 932, read from
// the shared test data when it is there: every mapping in both directions,
// and nothing mapped that the table lacks.
#include "core/text/cp932.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Checks the CP932 codec against a mapping table read from a text file, in both directions and for
// completeness. The fixture loads the file before each test into two indexes, one by code and one
// by character, and skips the test when that fails. Two tests walk the indexes and expect every
// mapping to work; the other two walk all byte values, pairs from lead 0x80 up and 16-bit
// characters, and expect refusal of whatever is neither in the table nor in the private-use
// ranges.
struct TableFile {
    std::map<unsigned, char16_t> byCode;                 // code (byte or pair) -> character
    std::map<char16_t, std::vector<unsigned>> byCharacter;
};

bool loadTable(const std::string& path, TableFile& table)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        unsigned code = 0;
        unsigned character = 0;
        // Lines that do not give two numbers, such as comments or a code with no character, are
        // passed over, so such codes stay absent from byCode and count as unmapped.
        if (std::sscanf(line.c_str(), "0x%x,0x%x", &code, &character) != 2)
            continue;
        table.byCode[code] = static_cast<char16_t>(character);
        table.byCharacter[static_cast<char16_t>(character)].push_back(code);
    }
    return !table.byCode.empty();
}

std::string bytesOf(unsigned code)
{
    if (code < 0x100)
        return std::string(1, static_cast<char>(code));
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// The order in which Windows prefers the codes of one character.
int preference(unsigned code)
{
    // A single byte has lead 0 and so gets the best rank, 0. A lower rank wins.
    const unsigned lead = code >> 8;
    if (lead == 0xED || lead == 0xEE)
        return 3;
    if (lead >= 0xFA)
        return 2;
    if (lead == 0x87)
        return 1;
    return 0;
}

unsigned windowsCode(const std::vector<unsigned>& codes)
{
    unsigned best = codes.front();
    for (unsigned code : codes)
        if (preference(code) < preference(best))
            best = code;
    return best;
}

class Cp932Table : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string path = std::string(VELMORA_SHARED_DIR) + "/cp932/CP932.TXT";
        // A skip in SetUp also keeps the test body from running, which would otherwise compare the
        // codec with an empty table.
        if (!loadTable(path, table_))
            GTEST_SKIP() << "Microsoft's CP932 table not found at " << path;
    }
    TableFile table_;
};

TEST_F(Cp932Table, EveryCodeDecodesToItsCharacter)
{
    // Guards against a cut-off or misparsed file, which would make the loop below pass on fewer
    // codes.
    EXPECT_EQ(table_.byCode.size(), 7915u);
    for (const auto& [code, character] : table_.byCode) {
        std::u16string out;
        EXPECT_TRUE(decodeCp932(bytesOf(code), out)) << std::hex << code;
        EXPECT_EQ(out, std::u16string(1, character)) << std::hex << code;
    }
}

TEST_F(Cp932Table, EveryCharacterEncodesToTheCodeWindowsChooses)
{
    int duplicates = 0;
    for (const auto& [character, codes] : table_.byCharacter) {
        std::string out;
        EXPECT_TRUE(encodeCp932(std::u16string(1, character), out)) << std::hex << int(character);
        EXPECT_EQ(out, bytesOf(windowsCode(codes))) << std::hex << int(character);
        duplicates += codes.size() > 1;
    }
    EXPECT_EQ(duplicates, 396);
}

// The bytes Windows reads as private-use characters, which the table lacks
// (tested with the codec).
bool isPrivateUseCode(unsigned code)
{
    if (code < 0x100)
        return code == 0x80 || code == 0xA0 || code >= 0xFD;
    return (code >> 8) >= 0xF0 && (code >> 8) <= 0xF9;
}

bool isPrivateUseCharacter(unsigned c)
{
    return c == 0x80 || (c >= 0xF8F0 && c <= 0xF8F3) || (c >= 0xE000 && c <= 0xE757);
}

TEST_F(Cp932Table, NoOtherByteSequenceDecodes)
{
    for (unsigned b = 0; b < 0x100; ++b)
        if (!table_.byCode.count(b) && !isPrivateUseCode(b)) {
            std::u16string out;
            // A lead byte alone is cut off; every other byte is refused.
            EXPECT_FALSE(decodeCp932(bytesOf(b), out)) << std::hex << b;
        }
    for (unsigned lead = 0x80; lead < 0x100; ++lead)
        for (unsigned trail = 0; trail < 0x100; ++trail) {
            const unsigned code = lead << 8 | trail;
            // Left out are pairs that decode, and pairs whose first byte is a character by itself:
            // there the fault, if there is one, would not be at offset 0. A user-defined lead with
            // a bad trail, such as 0xF03F, is still tested.
            if (table_.byCode.count(code) || table_.byCode.count(lead) || isPrivateUseCode(lead)
                || (isPrivateUseCode(code) && (trail >= 0x40 && trail <= 0xFC && trail != 0x7F)))
                continue;
            std::u16string out;
            std::size_t offset = 99;
            EXPECT_FALSE(decodeCp932(bytesOf(code), out, &offset)) << std::hex << code;
            EXPECT_EQ(offset, 0u) << std::hex << code;
        }
}

TEST_F(Cp932Table, NoOtherCharacterEncodes)
{
    for (unsigned c = 0; c < 0x10000; ++c) {
        // Lone surrogates are in neither set, so the loop also expects 0xD800 to 0xDFFF to be
        // refused.
        const bool inTable = table_.byCharacter.count(static_cast<char16_t>(c)) > 0 || isPrivateUseCharacter(c);
        EXPECT_EQ(isCp932Mappable(c), inTable) << std::hex << c;
        std::string out;
        EXPECT_EQ(encodeCp932(std::u16string(1, static_cast<char16_t>(c)), out), inTable) << std::hex << c;
    }
}

} // namespace
} // namespace velmora
