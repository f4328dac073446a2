#pragma once
// The filter lists of the file pickers, in the order the pickers show them;
// the first pair is selected when a picker opens. The picture and sound lists
// are the core's tables (core/pictures/picture_filter.h), turned into the pickers' form
// here; the lists of the file commands exist only in the window.
#include <QList>
#include <span>

#include "core/pictures/picture_filter.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"

namespace velmora::filters {

inline QList<FileFilter> fromTable(std::span<const FilterEntry> entries)
{
    QList<FileFilter> filters;
    for (const FilterEntry& entry : entries)
        filters.append({toQString(entry.description), toQString(entry.pattern)});
    return filters;
}

inline QList<FileFilter> hspScript()
{
    return {{QStringLiteral("ＨＳＰスクリプト(*.as)"), QStringLiteral("*.as")},
            {QStringLiteral("HSP 3 スクリプト (*.hsp)"), QStringLiteral("*.hsp")},
            {QStringLiteral("全てのﾌｧｲﾙ(*.*)"), QStringLiteral("*.*")}};
}

inline QList<FileFilter> scenarioSource()
{
    return {{QStringLiteral("シナリオソースファイル(*.ssf)"), QStringLiteral("*.ssf")}, {QStringLiteral("全てのﾌｧｲﾙ(*.*)"), QStringLiteral("*.*")}};
}

inline QList<FileFilter> sound()
{
    return fromTable(SoundFilter);
}

inline QList<FileFilter> picture()
{
    return fromTable(PictureFilter);
}

} // namespace velmora::filters
