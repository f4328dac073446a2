#pragma once
// The play-test's sound on this machine: Qt Multimedia and FluidSynth on
// Linux, the system's own MCI devices on Windows.
#include <QString>
#include <functional>
#include <memory>

#include "ui/play/play_sound.h"
#include "ui/play/play_sound_silent.h"

namespace velmora {

// Sound through the default audio output. Without one, the game runs silent
// and notice is told so once, at the first sound the game loads; notice also
// hears when MIDI cannot sound. forceSilent plays silent on any machine.
std::unique_ptr<PlaySound> createPlaySound(std::function<void(const QString&)> notice, bool forceSilent = false);

} // namespace velmora
