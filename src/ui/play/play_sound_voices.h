#pragma once
// The voices of a play-test on an audio device: the PCM voice plays WAV files
// through QSoundEffect; the media voice plays MIDI through FluidSynth and any
// other file through QMediaPlayer. On Windows MIDI goes to the system's own
// synthesizer instead (MCI).
#include <QAudioDevice>
#include <QAudioOutput>
#include <QIODevice>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <functional>
#include <memory>

#ifdef _WIN32
#include "ui/play/play_sound_mci.h"
#else
#include "ui/play/play_sound_midi.h"
#endif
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

#ifndef _WIN32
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
#endif

class PlaySoundMediaVoice : public PlaySoundVoice {
public:
    // notice: told once when MIDI cannot sound (no sound font, or on
    // Windows no MIDI device).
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
#ifdef _WIN32
    PlaySoundMciMidi midi_;
#else
    PlaySoundMidi midi_;
    PlaySoundMidiStream stream_;
    std::unique_ptr<QAudioSink> sink_;
#endif
    QAudioOutput output_;
    QMediaPlayer player_;
};

} // namespace velmora
