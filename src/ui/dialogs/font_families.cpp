#include "ui/dialogs/font_families.h"

#include <QFontDatabase>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#if __has_include(<fontconfig/fontconfig.h>)
#include <fontconfig/fontconfig.h>
// Without fontconfig the table of Japanese names stays empty, and only families whose own name is
// already Japanese are treated as such.
#define VELMORA_HAVE_FONTCONFIG 1
#endif

namespace velmora {

namespace {

// family (as Qt names it) -> its Japanese name, from fontconfig's families
// and the languages they are written for.
QHash<QString, QString> japaneseNames()
{
    QHash<QString, QString> names;
#ifdef VELMORA_HAVE_FONTCONFIG
    // An empty pattern matches all fonts; the object set limits what is returned to the family
    // names and their languages.
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    // The list can be null, which the loop condition and the release below both allow for.
    for (int f = 0; fonts && f < fonts->nfont; ++f) {
        FcChar8* first = nullptr;
        // The first family name becomes the key of the table; a font without one is skipped.
        if (FcPatternGetString(fonts->fonts[f], FC_FAMILY, 0, &first) != FcResultMatch)
            continue;
        FcChar8* family = nullptr;
        // The names and their languages are parallel lists, so index i reads a name and its
        // language together. For a font listing IPAGothic (en) and IPAゴシック (ja), i = 0 fails the
        // language test and i = 1 stores IPAGothic -> IPAゴシック.
        for (int i = 0; FcPatternGetString(fonts->fonts[f], FC_FAMILY, i, &family) == FcResultMatch; ++i) {
            FcChar8* lang = nullptr;
            if (FcPatternGetString(fonts->fonts[f], FC_FAMILYLANG, i, &lang) == FcResultMatch &&
                QByteArray(reinterpret_cast<const char*>(lang)).startsWith("ja")) {
                // fromUtf8 copies the text, which matters because the strings belong to the font
                // set destroyed below.
                names.insert(QString::fromUtf8(reinterpret_cast<const char*>(first)),
                             QString::fromUtf8(reinterpret_cast<const char*>(family)));
                break;
            }
        }
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
#endif
    return names;
}

// One character from U+3040 (the start of hiragana) upwards is enough. That takes in kana, kanji
// and full-width letters such as those of "ＭＳ".
bool isJapanese(const QString& name)
{
    for (const QChar c : name)
        if (c.unicode() >= 0x3040)
            return true;
    return false;
}

// The first installed family that contains one of the words, or the first one.
QString standIn(const QStringList& installed, const QStringList& words)
{
    // The words are the outer loop, so an earlier word beats an earlier family: with "Gothic"
    // before "Sans", the list Noto Sans, IPAGothic gives IPAGothic.
    for (const QString& word : words)
        for (const QString& family : installed)
            if (family.contains(word, Qt::CaseInsensitive))
                return family;
    return installed.isEmpty() ? QString() : installed.first();
}

} // namespace

bool isSymbolFont(const QString& family)
{
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    if (systems.isEmpty())
        return false;   // not installed: a stand-in draws it
    // The symbol mark decides even if the family also has letters. Without the mark, a family
    // counts as symbols when it supports neither Latin nor Japanese.
    return systems.contains(QFontDatabase::Symbol)
        || (!systems.contains(QFontDatabase::Latin) && !systems.contains(QFontDatabase::Japanese));
}

QString withoutFoundry(const QString& family)
{
    // Anchored to the end, so only the last bracketed part goes: "A [x] [y]" becomes "A [x]".
    // Being static, the expression is built once.
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]\\s*$"));
    return QString(family).remove(foundry);
}

QString japaneseFamilyName(const QString& family)
{
    // Read on the first call and kept while the program runs, so fonts installed later are not in
    // it.
    static const QHash<QString, QString> names = japaneseNames();
    if (isJapanese(family))
        return family;
    // Looked up without the tag that Qt may have added; a family not in the table gives an empty
    // string.
    return names.value(withoutFoundry(family));
}

QList<FontFamilyChoice> hspFontFamilies(const QStringList& installed)
{
    // Families that differ only in their foundry tag fall together here, at the place of the
    // first.
    QStringList plain;
    for (const QString& family : installed) {
        const QString name = withoutFoundry(family);
        if (!plain.contains(name))
            plain.append(name);
    }
    // Words run from the preferred face to the general one. If none matches, standIn() gives the
    // first family, or an empty name when nothing is installed.
    const QString gothic = standIn(plain, {QStringLiteral("IPAGothic"), QStringLiteral("Gothic"),
                                           QStringLiteral("Sans CJK JP"), QStringLiteral("Sans")});
    const QString pGothic = standIn(plain, {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                                            QStringLiteral("Gothic"), QStringLiteral("Sans")});
    const QString mincho = standIn(plain, {QStringLiteral("IPAMincho"), QStringLiteral("Mincho"),
                                           QStringLiteral("Serif CJK JP"), QStringLiteral("Serif")});
    const QString pMincho = standIn(plain, {QStringLiteral("IPAPMincho"), QStringLiteral("IPAMincho"),
                                            QStringLiteral("Mincho"), QStringLiteral("Serif")});

    QList<FontFamilyChoice> out;
    QSet<QString> seen;
    // The first entry under a name wins, so the order of the passes below decides both position
    // and drawing face. A later family with the Japanese name of a Windows font adds no second
    // row.
    const auto add = [&](const QString& name, const QString& drawnWith, bool isInstalled) {
        if (name.isEmpty() || seen.contains(name))
            return;
        seen.insert(name);
        out.append({name, drawnWith, isInstalled});
    };
    const QList<QPair<QString, QString>> windowsFonts = {
        {QStringLiteral(u"ＭＳ ゴシック"), gothic},
        {QStringLiteral(u"ＭＳ Ｐゴシック"), pGothic},
        {QStringLiteral(u"ＭＳ 明朝"), mincho},
        {QStringLiteral(u"ＭＳ Ｐ明朝"), pMincho},
    };
    for (const auto& [name, drawnWith] : windowsFonts) {
        const bool here = plain.contains(name);
        add(name, here ? name : drawnWith, here);
    }
    // The offered name is the Japanese one, but the drawing face keeps the name Qt knows: IPAゴシック
    // is drawn with IPAGothic.
    for (const QString& family : plain)
        if (const QString japanese = japaneseFamilyName(family); !japanese.isEmpty())
            add(japanese, family, true);
    for (const QString& family : plain)
        if (japaneseFamilyName(family).isEmpty())
            add(family, family, true);
    return out;
}

} // namespace velmora
