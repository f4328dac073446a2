#pragma once
// The filter lists of the file pickers, in the order the pickers show them;
// the first pair is selected when a picker opens.
#include <QList>

#include "ui/ui_services.h"

namespace velmora::filters {

inline QList<FileFilter> hspScript()
{
    return {{QStringLiteral("ＨＳＰスクリプト(*.as)"), QStringLiteral("*.as")}, {QStringLiteral("全てのﾌｧｲﾙ(*.*)"), QStringLiteral("*.*")}};
}

inline QList<FileFilter> scenarioSource()
{
    return {{QStringLiteral("シナリオソースファイル(*.ssf)"), QStringLiteral("*.ssf")}, {QStringLiteral("全てのﾌｧｲﾙ(*.*)"), QStringLiteral("*.*")}};
}

inline QList<FileFilter> sound()
{
    return {{QStringLiteral("Wavファイル(*.wav)"), QStringLiteral("*.wav")},
            {QStringLiteral("Midiファイル(*.mid)"), QStringLiteral("*.mid")},
            {QStringLiteral("全てのﾌｧｲﾙ(*.*)"), QStringLiteral("*.*")}};
}

inline QList<FileFilter> picture()
{
    return {{QStringLiteral("bmpファイル(*.bmp)"), QStringLiteral("*.bmp")},
            {QStringLiteral("JPEGファイル(*.jpg)"), QStringLiteral("*.jpg")},
            {QStringLiteral("MAGファイル(*.mag)"), QStringLiteral("*.mag")},
            {QStringLiteral("全てのﾌｧｲﾙ(*.*)"), QStringLiteral("*.*")}};
}

} // namespace velmora::filters
