/*
 * Turns the engine's font request into a QFont. font() decodes the face name, and familyFor() maps
 * it to an installed family, caching the answer in families_ so that a missing face is looked up
 * and reported once.
 */
#include "ui/play/play_fonts.h"

#include <QFontDatabase>

#include "core/text/cp932.h"
#include "ui/app/qt_text.h"

namespace velmora {
namespace {

// Values to be combined: style 3 is bold and italic.
enum StyleBits { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

// Japanese faces found on Linux and macOS, the more common first.
const QStringList GothicFaces = {u"IPAGothic"_qs, u"IPAPGothic"_qs, u"Noto Sans CJK JP"_qs,
                                 u"Hiragino Sans"_qs, u"VL Gothic"_qs, u"TakaoGothic"_qs};
const QStringList MinchoFaces = {u"IPAMincho"_qs, u"IPAPMincho"_qs, u"Noto Serif CJK JP"_qs,
                                 u"Hiragino Mincho ProN"_qs, u"TakaoMincho"_qs};

// List order is preference order; with none installed, the system's general font is used, whatever
// its glyphs.
QString firstInstalled(const QStringList& faces)
{
    for (const QString& face : faces)
        if (QFontDatabase::hasFamily(face))
            return face;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// An empty face matches nothing here and so ends up with the Gothic list.
bool isMincho(const QString& face)
{
    return face.contains(u"明朝") || face.contains(u"Mincho", Qt::CaseInsensitive)
           || face.contains(u"Serif", Qt::CaseInsensitive);
}

} // namespace

QString missingFontNotice(const QString& face, const QString& fallback)
{
    return QStringLiteral("フォント「%1」がないため、「%2」で表示しています。").arg(face, fallback);
}

QString PlayFonts::familyFor(const QString& face)
{
    auto known = families_.constFind(face);
    if (known != families_.constEnd())
        return *known;
    QString family = face;
    if (face.isEmpty() || !QFontDatabase::hasFamily(face)) {
        family = firstInstalled(isMincho(face) ? MinchoFaces : GothicFaces);
        // An empty face means the script named none, so it gets its fallback without a notice.
        if (!face.isEmpty() && notice_)
            notice_(missingFontNotice(face, family));
    }
    // Stored under the requested name, not the fallback's; this is what keeps the notice from
    // repeating on each drawn text.
    families_.insert(face, family);
    return family;
}

QFont PlayFonts::font(const player::FontSpec& wanted)
{
    std::u16string face;
    decodeCp932(wanted.face, face);
    QFont font(familyFor(toQString(face)));
    // QFont refuses a pixel size of 0 or less, so 0 becomes 1; 1200 becomes 999.
    font.setPixelSize(std::clamp(wanted.size, 1, 999));
    font.setBold(wanted.style & Bold);
    font.setItalic(wanted.style & Italic);
    font.setUnderline(wanted.style & Underline);
    font.setStrikeOut(wanted.style & StrikeOut);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace velmora
