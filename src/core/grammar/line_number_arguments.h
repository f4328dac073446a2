#pragma once
// The generator's view of numeric_arguments.h: the first argument of a
// command line that must be a number and is not one, without the command
// kinds (the generator keeps its own table of heads).
#include <cstddef>
#include <optional>
#include <string_view>

namespace velmora {

struct NotANumber {
    std::size_t offset = 0;   // in the line, UTF-16 code units from 0
    std::size_t length = 0;
    std::u16string_view name;   // "速度", "幅"...
};

// The line's kind is found by its head, as the checker finds it.
std::optional<NotANumber> notANumberInLine(std::u16string_view line);

} // namespace velmora
