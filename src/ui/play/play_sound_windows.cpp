// The play-test's sound on Windows: both voices through MCI, so that the
// Windows build needs no Qt Multimedia.
#include "ui/play/play_sound_qt.h"

#ifdef _WIN32
#include <QFileInfo>

#include "ui/play/play_sound_banks.h"
#include "ui/play/play_sound_mci.h"

namespace velmora {
namespace {

// WAV files held in memory by HSP: the waveaudio device.
class MciPcmVoice : public PlaySoundVoice {
public:
    MciPcmVoice() : wave_(PlaySoundMci::Device::WaveAudio, QStringLiteral("velmora_pcm")) {}
    void start(const QString& path, bool loop) override { wave_.start(path, loop); }
    void stop() override { wave_.stop(); }
    bool isPlaying() const override { return wave_.isPlaying(); }

private:
    PlaySoundMci wave_;
};

// MIDI through the system's synthesizer, large WAV files and anything else
// through the device that plays them.
class MciMediaVoice : public PlaySoundVoice {
public:
    explicit MciMediaVoice(std::function<void(const QString&)> notice)
        : notice_(std::move(notice)),
          midi_(PlaySoundMci::Device::Sequencer, QStringLiteral("velmora_midi")),
          wave_(PlaySoundMci::Device::WaveAudio, QStringLiteral("velmora_media_wave")),
          other_(PlaySoundMci::Device::MpegVideo, QStringLiteral("velmora_media"))
    {}

    void start(const QString& path, bool loop) override
    {
        stop();
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == u"mid" || suffix == u"midi") {
            QString reason;
            if (!midi_.start(path, loop, &reason)) {
                if (!noticed_ && notice_)
                    notice_(QStringLiteral("MIDIを再生できないため、MIDIは鳴りません(%1)。").arg(reason));
                noticed_ = true;
            }
        } else if (suffix == u"wav") {
            wave_.start(path, loop);
        } else {
            other_.start(path, loop);
        }
    }

    void stop() override
    {
        midi_.stop();
        wave_.stop();
        other_.stop();
    }

    bool isPlaying() const override { return midi_.isPlaying() || wave_.isPlaying() || other_.isPlaying(); }

private:
    std::function<void(const QString&)> notice_;
    bool noticed_ = false;
    PlaySoundMci midi_;
    PlaySoundMci wave_;
    PlaySoundMci other_;
};

} // namespace

std::unique_ptr<PlaySound> createPlaySound(std::function<void(const QString&)> notice, bool forceSilent)
{
    if (forceSilent || !windowsHasWaveOutput())
        return createSilentPlaySound(std::move(notice));
    return std::make_unique<PlaySoundBanks>(std::make_unique<MciPcmVoice>(),
                                            std::make_unique<MciMediaVoice>(std::move(notice)));
}

} // namespace velmora
#endif
