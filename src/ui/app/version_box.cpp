/*
 * Builds the version text by putting VELMORA_VERSION in place of %1; a build that doesn't define
 * the macro shows 0.0.0.
 */
#include "ui/app/version_box.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0.0.0"
#endif

namespace velmora {

QString versionBoxText()
{
    const QString version = QString::fromLatin1(VELMORA_VERSION);
    return QStringLiteral("          Velmora  for HSP  Version %1\r\n"
                          "作者：Velmora 開発チーム\r\n"
                          "\r\n"
                          "連絡先：Velmora プロジェクトの課題管理（issues）へお寄せください。\r\n"
                          "この版はプロジェクトのソースから作られたものです。")
        .arg(version);
}

} // namespace velmora
