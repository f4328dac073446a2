#pragma once
// The bytes that Windows decodes in code page 932 although the code page
// gives them no standard character: 0x80, 0xA0, 0xFD-0xFF and the
// user-defined area F040-F9FC. Windows maps them to private-use characters
// and back, so a file holding them is read and written byte for byte:
//   0x80 <-> U+0080, 0xA0 <-> U+F8F0, 0xFD..0xFF <-> U+F8F1..U+F8F3,
//   F040..F9FC <-> U+E000..U+E757 (188 codes a lead byte, trail 0x7F skipped).
// Kept apart from the standard tables, which are made elsewhere; private to
// cp932*.cpp.
#include "core/text/cp932_tables.h"

namespace velmora::cp932 {

// Adds these mappings, in both directions, to tables made without them.
void addPrivateUse(Tables& tables);

} // namespace velmora::cp932
