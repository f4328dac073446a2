/*
 * Picks the voice for a slot when its file is loaded and only starts that voice when the slot is
 * played.
 */
#include "ui/play/play_sound_banks.h"

#include <QFileInfo>

namespace velmora {

PlaySoundBanks::PlaySoundBanks(std::unique_ptr<PlaySoundVoice> pcm, std::unique_ptr<PlaySoundVoice> media)
    : pcm_(std::move(pcm)), media_(std::move(media))
{}

bool PlaySoundBanks::load(int slot, const QString& path, bool loop)
{
    QFileInfo file(path);
    bool wav = file.suffix().compare(u"wav", Qt::CaseInsensitive) == 0;
    if (wav && !file.isReadable()) {
        // A failed load also empties the slot, so playing it later does not bring back the earlier
        // sound.
        banks_.remove(slot);
        return false;
    }
    // A WAV of exactly 2000000 bytes already goes to the media voice.
    banks_.insert(slot, Bank{path, loop, wav && file.size() < PcmWavLimit});
    return true;
}

void PlaySoundBanks::play(int slot)
{
    auto bank = banks_.constFind(slot);
    if (bank == banks_.constEnd())
        return;
    if (bank->pcm) {
        pcm_->start(bank->path, bank->loop);
        return;
    }
    if (media_->isPlaying())
        stopAll();
    media_->start(bank->path, bank->loop);
}

void PlaySoundBanks::stopAll()
{
    pcm_->stop();
    media_->stop();
}

} // namespace velmora
