#pragma once
// Whether a name, folded to lower case, means something of its own in HSP 3.
#include <string_view>

namespace velmora::hsp3 {

bool isReservedName(std::string_view lowerName);

} // namespace velmora::hsp3
