#pragma once
// Readable failure output for UTF-16 strings in tests.
#include <string>
#include <string_view>

#include "core/text/text.h"

namespace velmora::testing {

inline std::string utf8(std::u16string_view text)
{
    return toUtf8(text);
}

} // namespace velmora::testing
