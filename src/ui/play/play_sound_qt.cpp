/*
 * Chooses the sound of a play-test: silent slots when asked for or when Qt reports no default
 * output, otherwise banks over a PCM voice and a media voice that share one device.
 */
#include "ui/play/play_sound_qt.h"

#include <QMediaDevices>

#include "ui/play/play_sound_banks.h"
#include "ui/play/play_sound_silent.h"
#include "ui/play/play_sound_voices.h"

namespace velmora {

std::unique_ptr<PlaySound> createPlaySound(std::function<void(const QString&)> notice, bool forceSilent)
{
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (forceSilent || device.isNull())
        return createSilentPlaySound(std::move(notice));
    return std::make_unique<PlaySoundBanks>(std::make_unique<PlaySoundPcmVoice>(device),
                                            std::make_unique<PlaySoundMediaVoice>(device, std::move(notice)));
}

} // namespace velmora
