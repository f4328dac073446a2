#pragma once
// The arguments of command lines that the script uses as numbers (a speed, a
// size, a position, a colour component, a page number): fields of the one
// cut of the line (command_line.h). The checker and the generator both read
// them from here, so an argument that is not a number is found the same way
// by both. Offsets count UTF-16 code units from 0.
#include <optional>
#include <string_view>
#include <vector>

#include "core/grammar/command_line.h"

namespace velmora {

struct NumericArgument {
    FieldSpan span;
    std::u16string_view name;   // Japanese, for messages: "速度", "幅", "赤"...
    bool pageNumber = false;    // a page move or branch target
};

// Every numeric argument of line (of kind), in line order; empty for kinds
// without one. Arguments that a line too short to cut does not reach are left
// out (the too-short rule reports those lines).
std::vector<NumericArgument> numericArguments(const CommandLine& line);

// Whether an argument is a number as HSP 2.x reads one: ASCII digits with an
// optional "-" or "+" in front, blanks around allowed. An empty argument is
// accepted (HSP then takes the parameter's default).
bool isNumberArgument(std::u16string_view text);

// The first numeric argument that is not a number, which the script would
// write as HSP text (a ":" in it starts a statement of its own). Page numbers
// that are empty or "?" are left to the page-target rule: they name no label
// but inject nothing.
std::optional<NumericArgument> firstNonNumericArgument(const CommandLine& line);

} // namespace velmora
