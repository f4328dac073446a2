/*
 * Builds a font from an ordered list of Japanese families, in which Qt falls back to later names
 * when earlier ones are missing.
 */
#include "ui/app/ui_fonts.h"

#include <QStringList>

namespace velmora {

QFont designFont(qreal pointSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic")});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace velmora
