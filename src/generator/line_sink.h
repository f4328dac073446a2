#pragma once
// What translators write to. A translator appends whole statement lines; the
// sink adds the CR LF and turns the text into script bytes.
#include <initializer_list>
#include <string_view>

namespace velmora {

class LineSink {
public:
    virtual ~LineSink() = default;
    // One line, the concatenation of parts, without its line end.
    virtual void writeLine(std::initializer_list<std::u16string_view> parts) = 0;
};

} // namespace velmora
