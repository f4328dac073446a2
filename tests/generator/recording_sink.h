#pragma once
// A LineSink that keeps the lines, for tests of the translators.
#include <string>
#include <vector>

#include "generator/line_sink.h"

namespace velmora::testing {

class RecordingSink final : public LineSink {
public:
    void writeLine(std::initializer_list<std::u16string_view> parts) override
    {
        std::u16string line;
        for (const auto part : parts)
            line.append(part);
        lines.push_back(std::move(line));
    }
    std::vector<std::u16string> lines;
};

} // namespace velmora::testing
