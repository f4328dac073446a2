#pragma once
// The voices of a play-test on an audio device (Linux): the PCM voice plays
// WAV files through QSoundEffect; the media voice plays MIDI through
// FluidSynth and any other file through QMediaPlayer. Windows has voices of
// its own (play_sound_windows.cpp).
#include <QAudioDevice>
#include <QAudioOutput>
#include <QIODevice>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <functional>
#include <memory>

#include "ui/play/play_sound_midi.h"
#include "ui/play/play_sound_voice.h"

class QAudioSink;

namespace velmora {

class PlaySoundPcmVoice : public PlaySoundVoice {
public:
    explicit PlaySoundPcmVoice(const QAudioDevice& device);
    void start(const QString& path, bool loop) override;
    void stop() override;
    bool isPlaying() const override;

private:
    QSoundEffect effect_;
};

// Pulls rendered MIDI samples for an audio sink.
class PlaySoundMidiStream : public QIODevice {
public:
    explicit PlaySoundMidiStream(PlaySoundMidi& midi);
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    PlaySoundMidi& midi_;
};

class PlaySoundMediaVoice : public PlaySoundVoice {
public:
    // notice: told once when MIDI cannot sound (no sound font).
    PlaySoundMediaVoice(const QAudioDevice& device, std::function<void(const QString&)> notice);
    ~PlaySoundMediaVoice() override;
    void start(const QString& path, bool loop) override;
    void stop() override;
    bool isPlaying() const override;

private:
    void startMidi(const QString& path, bool loop);

    QAudioDevice device_;
    std::function<void(const QString&)> notice_;
    bool noticed_ = false;
    PlaySoundMidi midi_;
    PlaySoundMidiStream stream_;
    std::unique_ptr<QAudioSink> sink_;
    QAudioOutput output_;
    QMediaPlayer player_;
};

} // namespace velmora
