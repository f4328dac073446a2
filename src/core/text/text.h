#pragma once
// Small helpers for the UTF-16 text the core works in.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

inline bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
inline bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The character a high and a low surrogate stand for.
inline char32_t combineSurrogates(char16_t high, char16_t low)
{
    return 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
}

// One character of UTF-16 text and the code units it takes.
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 1;   // 2 for a surrogate pair
};

// The character that starts at text[i] (i < text.size()): a well-formed
// surrogate pair is one character; a lone surrogate is given as itself.
inline CodePoint codePointAt(std::u16string_view text, std::size_t i)
{
    const char16_t c = text[i];
    if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1]))
        return {combineSurrogates(c, text[i + 1]), 2};
    return {c, 1};
}

// Appends c: a surrogate pair above U+FFFF, otherwise the one unit (a lone
// surrogate value as it is; callers that show text decide what to do with one).
inline void appendCodePoint(std::u16string& out, char32_t c)
{
    if (c > 0xFFFF) {
        out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        out += static_cast<char16_t>(c);
    }
}

// Decimal text of a number into a buffer of its own, so that hot paths (page
// labels, preset colours) format without allocating. "-" for negatives, no
// leading zeros.
class DecimalText {
public:
    explicit DecimalText(long long value)
    {
        // Built from the magnitude as unsigned so the smallest long long has one.
        unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value);
        auto pos = digits_.size();
        do {
            digits_[--pos] = static_cast<char16_t>(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0)
            digits_[--pos] = u'-';
        first_ = pos;
    }
    std::u16string_view view() const { return {digits_.data() + first_, digits_.size() - first_}; }
    operator std::u16string_view() const { return view(); }

private:
    std::array<char16_t, 20> digits_{};
    std::size_t first_ = 0;
};

// Decimal text of a number, as the page boxes, entries and inserted commands
// show it.
inline std::u16string decimal(long long value) { return std::u16string(DecimalText(value).view()); }

// UTF-8 <-> UTF-16 for the command-line program and tests. Invalid UTF-8 bytes
// become U+FFFD; lone surrogates are written as U+FFFD.
std::u16string fromUtf8(std::string_view utf8);
std::string toUtf8(std::u16string_view text);

// Reads a page box the way the editor does: blanks (space, tab, ideographic
// space) around the number allowed, an optional sign, digits with an optional
// fraction ("12", "12.", ".5", "-2.5"), rounded to a whole number with halves
// to even. Returns false, leaving value alone, for a text that is not a number
// (empty, a sign alone, letters, blanks inside, an exponent).
bool readBoxNumber(std::u16string_view text, double& value);

// Reads a box like readBoxNumber but without rounding: true only for a number
// whose fraction, if written, is all zeros ("3", " -3 ", "3.00"). A value
// beyond the range of long long is saturated.
bool readBoxWholeNumber(std::u16string_view text, long long& value);

} // namespace velmora
