/*
 * Plays sound through Qt on a given audio device. The media voice chooses by file suffix: MIDI is
 * rendered by midi_ and pulled through stream_ by sink_, anything else goes to player_. The sink
 * is made at the first MIDI file and then runs until the voice is destroyed, pulling silence
 * between songs.
 */
#include "ui/play/play_sound_voices.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QFileInfo>
#include <QUrl>

namespace velmora {

PlaySoundPcmVoice::PlaySoundPcmVoice(const QAudioDevice& device)
{
    effect_.setAudioDevice(device);
}

void PlaySoundPcmVoice::start(const QString& path, bool loop)
{
    effect_.stop();
    effect_.setSource(QUrl::fromLocalFile(path));
    effect_.setLoopCount(loop ? QSoundEffect::Infinite : 1);
    effect_.play();   // queued by QSoundEffect until the file is loaded
}

void PlaySoundPcmVoice::stop()
{
    effect_.stop();
}

bool PlaySoundPcmVoice::isPlaying() const
{
    return effect_.isPlaying();
}

PlaySoundMidiStream::PlaySoundMidiStream(PlaySoundMidi& midi) : midi_(midi)
{
    // The sink can only read from a device that is already open.
    open(QIODevice::ReadOnly);
}

qint64 PlaySoundMidiStream::bytesAvailable() const
{
    // An endless stream: the synthesizer renders silence when nothing plays.
    return PlaySoundMidi::SampleRate * 4 + QIODevice::bytesAvailable();
}

qint64 PlaySoundMidiStream::readData(char* data, qint64 maxSize)
{
    // A frame is two 16-bit samples, 4 bytes. A request for 4098 bytes renders 1024 frames and
    // returns 4096, so a frame is never split between two reads.
    int frames = static_cast<int>(maxSize / 4);
    midi_.render(reinterpret_cast<qint16*>(data), frames);
    return static_cast<qint64>(frames) * 4;
}

PlaySoundMediaVoice::PlaySoundMediaVoice(const QAudioDevice& device, std::function<void(const QString&)> notice)
    : device_(device), notice_(std::move(notice)), stream_(midi_)
{
    output_.setDevice(device);
    player_.setAudioOutput(&output_);
}

PlaySoundMediaVoice::~PlaySoundMediaVoice()
{
    // Ends the pulling while stream_ and midi_ still exist, since the sink reads through both.
    if (sink_)
        sink_->stop();
}

void PlaySoundMediaVoice::start(const QString& path, bool loop)
{
    // Stops both sources, so that a MIDI file also ends what player_ was playing, and the other
    // way round.
    stop();
    QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"mid" || suffix == u"midi") {
        startMidi(path, loop);
        return;
    }
    player_.setSource(QUrl::fromLocalFile(path));
    player_.setLoops(loop ? QMediaPlayer::Infinite : 1);
    player_.play();
}

void PlaySoundMediaVoice::startMidi(const QString& path, bool loop)
{
    if (!midi_.loadSoundFont()) {
        if (!noticed_ && notice_)
            notice_(QStringLiteral("MIDIの音色ファイル(%1)が見つからないため、MIDIは鳴りません。").arg(defaultSoundFont()));
        // Limits the message, not the attempt: each later MIDI file tries to load the sound font
        // again.
        noticed_ = true;
        return;
    }
    midi_.start(path, loop);
    if (!sink_) {
        QAudioFormat format;
        format.setSampleRate(PlaySoundMidi::SampleRate);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        sink_ = std::make_unique<QAudioSink>(device_, format);
        sink_->start(&stream_);
    }
}

void PlaySoundMediaVoice::stop()
{
    midi_.stop();
    player_.stop();
}

bool PlaySoundMediaVoice::isPlaying() const
{
    return midi_.isPlaying() || player_.playbackState() == QMediaPlayer::PlayingState;
}

} // namespace velmora
