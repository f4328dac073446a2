#pragma once
// Decimal text of a non-negative number into a caller's buffer, so that page
// labels and preset colours are formatted without allocating.
#include <array>
#include <string_view>

namespace velmora {

class DecimalText {
public:
    explicit DecimalText(unsigned long value)
    {
        auto pos = digits_.size();
        do {
            digits_[--pos] = static_cast<char16_t>(u'0' + value % 10);
            value /= 10;
        } while (value != 0);
        first_ = pos;
    }
    std::u16string_view view() const { return {digits_.data() + first_, digits_.size() - first_}; }
    operator std::u16string_view() const { return view(); }

private:
    std::array<char16_t, 20> digits_{};
    std::size_t first_ = 0;
};

} // namespace velmora
