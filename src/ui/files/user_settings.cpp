/*
 * Makes a new QSettings object for each call, so callers share no instance.
 */
#include "ui/files/user_settings.h"

namespace velmora {

QSettings userSettings()
{
#ifdef _WIN32
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("velmora"), QStringLiteral("velmora"));
#else
    return QSettings(QStringLiteral("velmora"), QStringLiteral("velmora"));
#endif
}

} // namespace velmora
