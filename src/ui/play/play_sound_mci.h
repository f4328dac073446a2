#pragma once
// MIDI on Windows through the system's own synthesizer, by MCI commands to
// the sequencer device, as HSP itself plays MIDI there. One file at a time;
// a looping file starts again from the top when it ends.
#ifdef _WIN32
#include <QString>
#include <QTimer>

namespace velmora {

class PlaySoundMciMidi {
public:
    PlaySoundMciMidi();
    ~PlaySoundMciMidi();
    PlaySoundMciMidi(const PlaySoundMciMidi&) = delete;
    PlaySoundMciMidi& operator=(const PlaySoundMciMidi&) = delete;

    // Plays the file from its start, ending the one before. False, with the
    // system's reason in *reason (when given), when it cannot be played.
    bool start(const QString& path, bool loop, QString* reason = nullptr);
    void stop();
    bool isPlaying() const;

private:
    bool open_ = false;
    QTimer loopTimer_;   // looks whether a looping file has ended
};

} // namespace velmora
#endif
