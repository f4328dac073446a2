#pragma once
// The fonts of the window's controls. They are designed in "ＭＳ Ｐゴシック";
// where that font is missing the nearest proportional Japanese Gothic font
// installed is used instead.
#include <QFont>

namespace velmora {

QFont designFont(qreal pointSize, bool bold = false);

} // namespace velmora
