#pragma once
// The play-test's sound where nothing can sound.
#include <QString>
#include <functional>
#include <memory>

#include "ui/play/play_sound.h"

namespace velmora {

// The text said when the machine has no audio output.
QString silentPlayNotice();

// Silent slots that keep the rules between the voices and tell notice once,
// at the first sound the game loads, that the game runs silent.
std::unique_ptr<PlaySound> createSilentPlaySound(std::function<void(const QString&)> notice);

} // namespace velmora
