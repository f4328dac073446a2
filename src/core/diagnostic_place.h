#pragma once
// The one wording of where a diagnostic points, for every message of the
// program: the command line, the problems panel and the message boxes.
#include <string>
#include <string_view>

#include "core/diagnostic.h"

namespace velmora {

// "3ページ 5行目 2文字目" for a page line (column when known), "3ページの見出し
// 2文字目" for a heading, "3ページ" for a whole page, "12行目" for a line of the
// file itself, "120バイト目" for a byte of it, and "" when there is no place.
std::u16string describePlace(const Diagnostic& diagnostic);

// "FILE: PLACE: message", leaving out an empty file or place.
std::u16string describeDiagnostic(std::u16string_view file, const Diagnostic& diagnostic);

} // namespace velmora
