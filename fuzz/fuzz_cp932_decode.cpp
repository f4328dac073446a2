// Feeds arbitrary bytes to the CP932 decoder. Decoded text must encode again
// to the same bytes, except where a character has several codes and the
// input used one that Windows does not write. The same bytes, read as UTF-16,
// check that the encoder and findUnmappable agree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/text/cp932.h"

namespace {

using namespace velmora;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Leads of the second and third codes of characters that have several.
bool isDuplicateLead(unsigned char lead)
{
    return lead == 0x87 || lead == 0xED || lead == 0xEE || lead >= 0xFA;
}

// The length of the code a byte starts: the lead bytes 0x81-0x9F and
// 0xE0-0xFC start two-byte codes; every other byte (0x80, 0xA0 and 0xFD-0xFF
// among them) is a code of one byte.
std::size_t codeLength(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC) ? 2 : 1; }

void checkDecodeEncode(std::string_view bytes)
{
    std::u16string text;
    std::size_t offset = 0;
    if (!decodeCp932(bytes, text, &offset)) {
        require(offset < bytes.size());
        std::u16string before;
        require(decodeCp932(bytes.substr(0, offset), before));
        require(before == text);
        return;
    }
    std::string back;
    require(encodeCp932(text, back));
    if (back == bytes)
        return;
    require(back.size() == bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = codeLength(static_cast<unsigned char>(bytes[i]));
        if (bytes.compare(i, length, back, i, length) != 0)
            require(length == 2 && isDuplicateLead(static_cast<unsigned char>(bytes[i])));
        i += length;
    }
    std::u16string again;
    require(decodeCp932(back, again) && again == text);
}

void checkEncoderAgreesWithFind(std::string_view bytes)
{
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) | static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    const auto found = findUnmappable(text);
    std::string out;
    Unmappable first;
    const bool encoded = encodeCp932(text, out, &first);
    require(encoded == found.empty());
    if (!encoded)
        require(first.offset == found.front().offset && first.codePoint == found.front().codePoint);
    for (const auto& u : found)
        require(!isCp932Mappable(u.codePoint));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkDecodeEncode(bytes);
    checkEncoderAgreesWithFind(bytes);
    return 0;
}
