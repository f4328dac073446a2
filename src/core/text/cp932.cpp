#include "core/text/cp932.h"

#include "core/text/cp932_tables.h"
#include "core/text/text.h"

namespace velmora {

Cp932Encoder::Cp932Encoder() : code_(cp932::tables().code.data())
{
    static_assert(NoCode == cp932::kNoCode);
}

Unmappable Cp932Encoder::unmappableAt(std::u16string_view text, std::size_t offset)
{
    return Unmappable{offset, codePointAt(text, offset).value};
}

bool encodeCp932(std::u16string_view text, std::string& out, Unmappable* error)
{
    const std::size_t base = out.size();
    // Each code unit gives at most two bytes; the string is cut to size below.
    out.resize(base + 2 * text.size());
    char* const begin = out.data();
    char* p = begin + base;
    const bool ok = Cp932Encoder().encode(text, p, error);
    out.resize(static_cast<std::size_t>(p - begin));
    return ok;
}

std::vector<Unmappable> findUnmappable(std::u16string_view text)
{
    const auto& code = cp932::tables().code;
    std::vector<Unmappable> found;
    for (std::size_t i = 0; i < text.size();) {
        if (code[text[i]] != cp932::kNoCode) {
            ++i;
            continue;
        }
        const auto c = codePointAt(text, i);
        found.push_back(Unmappable{i, c.value});
        i += c.length;
    }
    return found;
}

bool isCp932Mappable(char32_t codePoint)
{
    return codePoint <= 0xFFFF && cp932::tables().code[codePoint] != cp932::kNoCode;
}

bool decodeCp932To(std::string_view bytes, char16_t*& out, std::size_t* errorOffset)
{
    const auto& t = cp932::tables();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    char16_t* p = out;
    std::size_t i = 0;
    while (i < n) {
        const unsigned b = in[i];
        if (b < 0x80) {
            *p++ = static_cast<char16_t>(b);
            ++i;
            continue;
        }
        char16_t c = 0;
        std::size_t length = 1;
        if (t.kind[b] == cp932::ByteKind::Single) {
            c = t.single[b];
        } else if (t.kind[b] == cp932::ByteKind::Lead && i + 1 < n) {
            c = t.pair[b << 8 | in[i + 1]];
            length = 2;
        }
        if (c == 0) {
            out = p;
            if (errorOffset)
                *errorOffset = i;
            return false;
        }
        *p++ = c;
        i += length;
    }
    out = p;
    return true;
}

bool decodeCp932(std::string_view bytes, std::u16string& out, std::size_t* errorOffset)
{
    const std::size_t base = out.size();
    // Each character takes at least one byte; the string is cut to size below.
    out.resize(base + bytes.size());
    char16_t* const begin = out.data();
    char16_t* p = begin + base;
    const bool ok = decodeCp932To(bytes, p, errorOffset);
    out.resize(static_cast<std::size_t>(p - begin));
    return ok;
}

} // namespace velmora
