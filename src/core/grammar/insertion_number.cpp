#include "core/grammar/insertion_number.h"

#include <charconv>
#include <limits>
#include <string>

namespace velmora::insertion {
namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Collects the characters of the number, without blanks, into ASCII text that
// from_chars reads (locale-free, unlike strtod after Qt set the locale). Only the longest well-formed beginning is kept, so a dangling
// sign, point or exponent mark is dropped again.
class NumberScanner {
public:
    explicit NumberScanner(std::u16string_view text) : text_(text) {}

    std::string scan()
    {
        if (peek() == u'+' || peek() == u'-')
            take();
        bool digits = takeDigits();
        if (peek() == u'.') {
            take();
            digits = takeDigits() || digits;
        }
        if (!digits)
            return {};
        std::size_t mantissaEnd = out_.size();
        if (peek() == u'E' || peek() == u'e' || peek() == u'D' || peek() == u'd') {
            take(u'E');
            if (peek() == u'+' || peek() == u'-')
                take();
            if (!takeDigits())
                out_.resize(mantissaEnd);
        }
        return out_;
    }

private:
    char16_t peek()
    {
        while (pos_ < text_.size() && isBlank(text_[pos_]))
            ++pos_;
        return pos_ < text_.size() ? text_[pos_] : u'\0';
    }
    void take(char16_t as = u'\0')
    {
        out_.push_back(static_cast<char>(as ? as : text_[pos_]));
        ++pos_;
    }
    bool takeDigits()
    {
        bool any = false;
        while (isDigit(peek())) {
            take();
            any = true;
        }
        return any;
    }

    std::u16string_view text_;
    std::size_t pos_ = 0;
    std::string out_;
};

} // namespace

double leadingNumber(std::u16string_view text)
{
    std::string number = NumberScanner(text).scan();
    if (number.empty())
        return 0.0;
    double value = 0.0;
    const char* first = number.data();
    if (*first == '+')
        ++first;
    auto [end, error] = std::from_chars(first, number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too small rounds to 0, too large is an infinity of the number's sign.
        if (number.find("E-") != std::string::npos)
            return 0.0;
        double infinity = std::numeric_limits<double>::infinity();
        return number.front() == '-' ? -infinity : infinity;
    }
    return value;
}


} // namespace velmora::insertion
