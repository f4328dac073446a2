/*
 * Converts text between UTF-8 and UTF-16 and reads the numbers typed into page boxes. Both box
 * readers start with parseBoxNumber, which only cuts the text into a sign and two digit runs;
 * readBoxNumber then rounds on those digits, while readBoxWholeNumber refuses a non-zero fraction
 * and saturates. The conversions go one code point at a time and put U+FFFD in place of what is
 * malformed, so bad input never makes them fail.
 */
#include "core/text/text.h"

#include <cstdint>

namespace velmora {

namespace {

constexpr char16_t Replacement = 0xFFFD;

// The parts of a box text that holds a number: sign, the digits before the
// decimal point and the digits after it. Either digit run may be empty, not both.
struct BoxNumber {
    bool negative = false;
    // Both runs are views into the parsed text and must not outlive it.
    std::u16string_view whole;
    std::u16string_view fraction;
};

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

std::u16string_view trimBlanks(std::u16string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::u16string_view takeDigits(std::u16string_view& text)
{
    std::size_t n = 0;
    while (n < text.size() && isDigit(text[n]))
        ++n;
    auto digits = text.substr(0, n);
    text.remove_prefix(n);
    return digits;
}

// Expects a fresh number: negative is written only when there is a sign, fraction only when there
// is a point. On false, number may be partly filled.
bool parseBoxNumber(std::u16string_view text, BoxNumber& number)
{
    text = trimBlanks(text);
    if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
        number.negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    number.whole = takeDigits(text);
    if (!text.empty() && text.front() == u'.') {
        text.remove_prefix(1);
        number.fraction = takeDigits(text);
    }
    // Leftover text means refusal: "1 2" stops at the blank, "1e5" at the e. A lone "." gets this
    // far and fails because both runs are empty.
    return text.empty() && !(number.whole.empty() && number.fraction.empty());
}

// Halves go to the even neighbour; the decision is made on the digits, so
// "2.5000000000000001" rounds up although no double can tell it from 2.5.
bool roundsUp(const BoxNumber& number)
{
    if (number.fraction.empty() || number.fraction[0] < u'5')
        return false;
    if (number.fraction[0] > u'5')
        return true;
    for (char16_t c : number.fraction.substr(1))
        if (c != u'0')
            return true;
    // Exactly half: "2.5" stays 2, "3.5" becomes 4, and ".5" has no whole digits, counts as even
    // and becomes 0.
    bool odd = !number.whole.empty() && (number.whole.back() - u'0') % 2 == 1;
    return odd;
}

bool isZeros(std::u16string_view digits)
{
    for (char16_t c : digits)
        if (c != u'0')
            return false;
    return true;
}

long long saturatedValue(std::u16string_view digits)
{
    constexpr long long Max = 0x7FFFFFFFFFFFFFFFLL;
    long long value = 0;
    for (char16_t c : digits) {
        int digit = c - u'0';
        // Tested before multiplying, since signed overflow is undefined. At value
        // 922337203685477580 a digit 7 still fits and gives exactly Max; for 8 the limit drops to
        // ...579, so Max is returned.
        if (value > (Max - digit) / 10)
            return Max;
        value = value * 10 + digit;
    }
    return value;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at the front of bytes. Returns its length, or 0
// when the sequence is invalid (bad lead, missing or bad trail, overlong,
// surrogate, beyond U+10FFFF).
std::size_t decodeUtf8(std::string_view bytes, char32_t& c)
{
    auto lead = static_cast<unsigned char>(bytes[0]);
    // bytes must not be empty. 0x80 to 0xBF are trail bytes, and 0xC0 and 0xC1 could only begin
    // overlong forms, so none of them can lead.
    std::size_t length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || length > bytes.size())
        return 0;
    static constexpr unsigned char LeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // E3 81 82, for example: the lead leaves 3, the next byte makes it 0xC1, the last one 0x3042.
    c = lead & LeadMask[length];
    for (std::size_t i = 1; i < length; ++i) {
        auto trail = static_cast<unsigned char>(bytes[i]);
        if ((trail & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (trail & 0x3F);
    }
    static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < Smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

std::u16string fromUtf8(std::string_view utf8)
{
    std::u16string text;
    // No sequence gives more UTF-16 units than it has bytes, so this one allocation is enough.
    text.reserve(utf8.size());
    while (!utf8.empty()) {
        char32_t c = 0;
        std::size_t length = decodeUtf8(utf8, c);
        if (length == 0) {
            text += Replacement;
            // Only one byte is skipped, so a valid character right after a broken one survives: E3
            // 81 41 gives two U+FFFD and then "A".
            utf8.remove_prefix(1);
            continue;
        }
        appendCodePoint(text, c);
        utf8.remove_prefix(length);
    }
    return text;
}

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = codePointAt(text, i);
        appendUtf8(out, isSurrogate(c.value) ? Replacement : c.value);
        i += c.length;
    }
    return out;
}

bool readBoxNumber(std::u16string_view text, double& value)
{
    BoxNumber number;
    if (!parseBoxNumber(text, number))
        return false;
    double magnitude = 0;
    for (char16_t c : number.whole)
        magnitude = magnitude * 10 + (c - u'0');
    if (roundsUp(number))
        magnitude += 1;
    // The sign goes on after rounding, so "-2.5" gives -2 as "2.5" gives 2. "-0.4" gives plain 0,
    // not negative zero.
    value = number.negative && magnitude != 0 ? -magnitude : magnitude;
    return true;
}

bool readBoxWholeNumber(std::u16string_view text, long long& value)
{
    BoxNumber number;
    if (!parseBoxNumber(text, number) || !isZeros(number.fraction))
        return false;
    long long magnitude = saturatedValue(number.whole);
    value = number.negative ? -magnitude : magnitude;
    return true;
}

} // namespace velmora
