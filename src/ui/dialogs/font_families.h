#pragma once
// The font names the font dialog offers: family names as Windows and HSP
// know them. Qt's names carry foundry tags ("Nimbus Sans [URW]") where two
// foundries make one family; fontconfig knows the Japanese name of a
// Japanese font ("IPAゴシック" for IPAGothic), which is the one Windows shows.
#include <QString>
#include <QStringList>

namespace velmora {

struct FontFamilyChoice {
    QString name;        // as written into the font command
    QString drawnWith;   // the installed family that draws it here
    bool installed = true;   // false: a stand-in draws it (the game machine may have it)
};

// The family without a trailing foundry tag: "Nimbus Sans [URW]" -> "Nimbus Sans".
QString withoutFoundry(const QString& family);

// The fonts to offer, from Qt's installed families: first the Windows
// Japanese fonts games use most ("ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝",
// "ＭＳ Ｐ明朝"; drawn with an installed Gothic or Mincho face when missing),
// then the installed families that have a Japanese name, by that name, then
// the others in the order given; each name once.
QList<FontFamilyChoice> hspFontFamilies(const QStringList& installed);

// True for a family of pictures rather than letters (dingbats, symbols),
// which cannot draw its own name readably.
bool isSymbolFont(const QString& family);

// The Japanese name of an installed family, or an empty string.
QString japaneseFamilyName(const QString& family);

} // namespace velmora
