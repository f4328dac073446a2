/*
 * Provides slots that make no sound by giving PlaySoundBanks two silent voices, so that its own
 * load still runs for each file. The notice goes out before the first load.
 */
#include "ui/play/play_sound_silent.h"

#include "ui/play/play_sound_banks.h"

namespace velmora {
namespace {

class SilentPlaySound : public PlaySoundBanks {
public:
    explicit SilentPlaySound(std::function<void(const QString&)> notice)
        : PlaySoundBanks(std::make_unique<PlaySoundSilentVoice>(), std::make_unique<PlaySoundSilentVoice>()),
          notice_(std::move(notice))
    {}

    bool load(int slot, const QString& path, bool loop) override
    {
        if (notice_) {
            notice_(silentPlayNotice());
            // Emptying the function is what keeps the notice to one; the test above also covers a
            // caller that passed none.
            notice_ = nullptr;
        }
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

std::unique_ptr<PlaySound> createSilentPlaySound(std::function<void(const QString&)> notice)
{
    return std::make_unique<SilentPlaySound>(std::move(notice));
}

} // namespace velmora
