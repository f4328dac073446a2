/*
 * Cuts arguments out of a command line as views into it, so the line's characters must outlive the
 * results. Callers count positions from 1, and each function converts to a 0-based index; start
 * must be at least 1.
 */
#include "generator/argument_cut.h"

namespace velmora {

std::optional<std::u16string_view> cutToEnd(std::u16string_view line, std::size_t start)
{
    if (line.size() < start + 2)
        return std::nullopt;
    // For "***abc***" and start 4 the length is 9 - 4 - 2 = 3, giving "abc".
    return line.substr(start - 1, line.size() - start - 2);
}

std::u16string_view cutToStar(std::u16string_view line, std::size_t start)
{
    if (start > line.size())
        return {};
    const auto from = start - 1;
    const auto star = line.find(u'*', from);
    if (star == std::u16string_view::npos)
        return {};
    return line.substr(from, star - from);
}

std::u16string_view charAt(std::u16string_view line, std::size_t position)
{
    if (position == 0 || position > line.size())
        return {};
    return line.substr(position - 1, 1);
}

FieldScanner::FieldScanner(std::u16string_view line, std::size_t start) : line_(line), index_(start - 1) {}

std::u16string_view FieldScanner::next(std::u16string_view stops)
{
    stopCharacter_ = 0;
    stopPosition_ = 0;
    if (index_ >= line_.size()) {
        index_ = line_.size() + 1;
        return {};
    }
    const auto found = line_.find_first_of(stops, index_);
    if (found == std::u16string_view::npos) {
        index_ = line_.size() + 1;
        return {};
    }
    const auto field = line_.substr(index_, found - index_);
    stopCharacter_ = line_[found];
    // One number, two meanings: the separator's position from 1, and the 0-based index just after
    // it.
    stopPosition_ = found + 1;
    index_ = found + 1;
    return field;
}

} // namespace velmora
