/*
 * Chooses between audible and silent sound when the play-test's sound is created. Both choices run
 * the same slot rules and differ in their voices, so the game gets the same load results either
 * way.
 */
#include "ui/play/play_sound_qt.h"

#include <QMediaDevices>

#include "ui/play/play_sound_banks.h"
#include "ui/play/play_sound_voices.h"

namespace velmora {
namespace {

// Silent slots that say once that they are silent.
class SilentPlaySound : public PlaySoundBanks {
public:
    explicit SilentPlaySound(std::function<void(const QString&)> notice)
        : PlaySoundBanks(std::make_unique<PlaySoundSilentVoice>(), std::make_unique<PlaySoundSilentVoice>()),
          notice_(std::move(notice))
    {}

    bool load(int slot, const QString& path, bool loop) override
    {
        // Clearing the function after the call is what limits the notice to the first load.
        if (notice_) {
            notice_(silentPlayNotice());
            notice_ = nullptr;
        }
        // The slot is filled even without sound, so an unreadable WAV still fails here.
        return PlaySoundBanks::load(slot, path, loop);
    }

private:
    std::function<void(const QString&)> notice_;
};

} // namespace

QString silentPlayNotice()
{
    return QStringLiteral("音声の出力装置が見つからないため、音を鳴らさずにテストプレイします。");
}

std::unique_ptr<PlaySound> createPlaySound(std::function<void(const QString&)> notice, bool forceSilent)
{
    // The default output is looked up once, and both voices are given that same device.
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (forceSilent || device.isNull())
        return std::make_unique<SilentPlaySound>(std::move(notice));
    return std::make_unique<PlaySoundBanks>(std::make_unique<PlaySoundPcmVoice>(device),
                                            std::make_unique<PlaySoundMediaVoice>(device, std::move(notice)));
}

} // namespace velmora
