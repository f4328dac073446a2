#pragma once
// The play-test's sound on this machine.
#include <QString>
#include <functional>
#include <memory>

#include "ui/play/play_sound.h"

namespace velmora {

// The text said when the machine has no audio output.
QString silentPlayNotice();

// Sound through the default audio output. Without one, the game runs silent
// and notice is told so once, at the first sound the game loads; notice also
// hears when MIDI cannot sound. forceSilent plays silent on any machine.
std::unique_ptr<PlaySound> createPlaySound(std::function<void(const QString&)> notice, bool forceSilent = false);

} // namespace velmora
