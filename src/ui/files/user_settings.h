#pragma once
// The user's settings file of the program: velmora/velmora.conf in the
// configuration folder, on Windows velmora/velmora.ini in the roaming
// application data (a file, not the registry, so that it goes with the
// program and tests can point it elsewhere).
#include <QSettings>

namespace velmora {

QSettings userSettings();

} // namespace velmora
