#pragma once
// The text of the バージョン情報 box: ten spaces, the product name and the
// version, the author's line, an empty line, and two contact lines, joined by
// CR LF with no break after the last.
#include <QString>

namespace velmora {

QString versionBoxText();

} // namespace velmora
