#pragma once
// The game's sound slots and the rules between its two voices, as HSP 2.x
// plays them: small WAV files go to the PCM voice, everything else (MIDI,
// large WAV files) to the media voice.
//   - A WAV ends the WAV playing before it; media keeps playing.
//   - Media started while media plays first stops everything, WAV included.
//   - stopAll stops both.
// So a WAV background music ends for good at the next WAV effect, while a MIDI
// background music carries on under it.
#include <QHash>
#include <memory>

#include "ui/play/play_sound.h"
#include "ui/play/play_sound_voice.h"

namespace velmora {

// WAV files smaller than this are held in memory and played by the PCM voice.
constexpr qint64 PcmWavLimit = 2000000;

class PlaySoundBanks : public PlaySound {
public:
    PlaySoundBanks(std::unique_ptr<PlaySoundVoice> pcm, std::unique_ptr<PlaySoundVoice> media);

    bool load(int slot, const QString& path, bool loop) override;
    void play(int slot) override;
    void stopAll() override;

private:
    struct Bank {
        QString path;
        bool loop = false;
        bool pcm = false;
    };

    QHash<int, Bank> banks_;
    std::unique_ptr<PlaySoundVoice> pcm_;
    std::unique_ptr<PlaySoundVoice> media_;
};

} // namespace velmora
