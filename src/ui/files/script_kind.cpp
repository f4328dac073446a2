#include "ui/files/script_kind.h"

#include <QFileInfo>

#include "ui/files/user_settings.h"

namespace velmora {

namespace {

// One key per scenario file, under a group of its own; the path's slashes
// would nest groups, so the path is kept as the value.
QString keyOf(const QString& scenarioPath)
{
    const QString path = QFileInfo(scenarioPath).absoluteFilePath();
    return QStringLiteral("scriptKind/") + QString::fromLatin1(path.toUtf8().toBase64(QByteArray::Base64UrlEncoding));
}

} // namespace

QString scriptExtension(ScriptKind kind)
{
    return kind == ScriptKind::Hsp3 ? QStringLiteral(".hsp") : QStringLiteral(".as");
}

ScriptKind rememberedScriptKind(const QString& scenarioPath)
{
    if (scenarioPath.isEmpty())
        return ScriptKind::Hsp2;
    return userSettings().value(keyOf(scenarioPath)).toString() == QStringLiteral("hsp3") ? ScriptKind::Hsp3
                                                                                           : ScriptKind::Hsp2;
}

void rememberScriptKind(const QString& scenarioPath, ScriptKind kind)
{
    if (scenarioPath.isEmpty())
        return;
    auto settings = userSettings();
    if (kind == ScriptKind::Hsp3)
        settings.setValue(keyOf(scenarioPath), QStringLiteral("hsp3"));
    else
        settings.remove(keyOf(scenarioPath));
}

} // namespace velmora
