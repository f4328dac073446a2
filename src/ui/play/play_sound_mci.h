#pragma once
// Sound on Windows through MCI commands, as HSP itself plays sound there: the
// sequencer device for MIDI, the waveaudio device for WAV and the mpegvideo
// device for anything else. One file at a time per object; a looping file
// starts again from the top when it ends.
#ifdef _WIN32
#include <QString>
#include <QTimer>

namespace velmora {

class PlaySoundMci {
public:
    enum class Device { Sequencer, WaveAudio, MpegVideo };

    // alias: the MCI name of this object's open file, unique in the process.
    PlaySoundMci(Device device, QString alias);
    ~PlaySoundMci();
    PlaySoundMci(const PlaySoundMci&) = delete;
    PlaySoundMci& operator=(const PlaySoundMci&) = delete;

    // Plays the file from its start, ending the one before. False, with the
    // system's reason in *reason (when given), when it cannot be played.
    bool start(const QString& path, bool loop, QString* reason = nullptr);
    void stop();
    bool isPlaying() const;

private:
    Device device_;
    QString alias_;
    bool open_ = false;
    QTimer loopTimer_;   // looks whether a looping file has ended
};

// Whether the system has a device that plays WAV.
bool windowsHasWaveOutput();

} // namespace velmora
#endif
